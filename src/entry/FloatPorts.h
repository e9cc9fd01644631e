// The two ports between the pick-list rules and the window: the targets the editor writes into
// (boxes and grids by id) and the editor itself (its container, list, place, text and
// focus). The window implements both; tests fake them with maps.
#pragma once

#include <string>

#include "entry/InputSurface.h"

namespace kolvar {
namespace uikit {
class TextGrid;
}  // namespace uikit

namespace entry {

class FloatTargets {
public:
    virtual ~FloatTargets() = default;
    // The text of a box; "" for a box the window does not hand the editor.
    virtual std::string boxText(InputBox box) = 0;
    // Sets a box's text; the box's change procedure runs before this returns. A box the window
    // does not hand the editor is ignored.
    virtual void setBoxText(InputBox box, const std::string& text) = 0;
    // The data of a grid; nullptr for a grid the window does not hand the editor.
    virtual uikit::TextGrid* grid(InputGrid which) = 0;
    // Writes the settings file (after an ambient-temperature change).
    virtual void saveSettings() = 0;
};

class FloatEditorPort {
public:
    virtual ~FloatEditorPort() = default;
    // Makes a frame the editor's container (it is drawn above the frame's other controls).
    virtual void setContainer(const std::string& frame) = 0;
    virtual void clearList() = 0;
    virtual void addItem(const std::string& item) = 0;
    virtual void setShown(bool shown) = 0;
    virtual bool shown() const = 0;
    // Left, top and width in twips of the container.
    virtual void place(int left, int top, int width) = 0;
    // Sets the edit text; when it changes, the typing path runs before this returns.
    virtual void setText(const std::string& text) = 0;
    virtual void takeFocus() = 0;
};

}  // namespace entry
}  // namespace kolvar
