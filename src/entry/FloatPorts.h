// The two ports between the pick-list rules and the window: the targets the editor writes into
// (boxes by name, grids by name) and the editor itself (its container, list, place, text and
// focus). The window implements both; tests fake them with maps.
#pragma once

#include <string>

namespace kolvar {
namespace uikit {
class TextGrid;
}  // namespace uikit

namespace entry {

class FloatTargets {
public:
    virtual ~FloatTargets() = default;
    // The text of a box; "" for a name that names no box.
    virtual std::string boxText(const std::string& box) = 0;
    // Sets a box's text; the box's change procedure runs before this returns. A name that names
    // no box is ignored.
    virtual void setBoxText(const std::string& box, const std::string& text) = 0;
    // The data of a grid by name; nullptr for a name that names no grid.
    virtual uikit::TextGrid* grid(const std::string& name) = 0;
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
