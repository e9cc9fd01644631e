// The window side of the pick-list rules, faked: boxes as texts with change hooks, grids as
// TextGrids, an editor that records what was done to it.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "entry/FloatPorts.h"
#include "uikit/TextGrid.h"

namespace kolvar::test {

// Implements the window side with maps: boxes are read and written as text, the four grids are
// built up front, and settings saves are counted.
class FakeTargets : public entry::FloatTargets {
public:
    FakeTargets() {
        const std::pair<entry::InputGrid, int> shapes[] = {{entry::InputGrid::Primary, 5},
                                                           {entry::InputGrid::Shield, 4},
                                                           {entry::InputGrid::Secondary, 6},
                                                           {entry::InputGrid::Safety, 4}};
        // Row counts pair with the shapes in order: Primary 4 × 5, Shield 2 × 4, Secondary 12 × 6,
        // Safety 5 × 4. None of the grids has fixed rows or columns.
        const int rows[] = {4, 2, 12, 5};
        int i = 0;
        for (const auto& [name, cols] : shapes) {
            uikit::TextGrid g;
            g.setFixedRows(0);
            g.setFixedCols(0);
            g.setRows(rows[i++]);
            g.setCols(cols);
            grids[name] = g;
        }
    }
    std::string boxText(entry::InputBox box) override { return boxes[box]; }
    void setBoxText(entry::InputBox box, const std::string& text) override {
        // Writing an unchanged text records nothing and runs no hook, so writes lists only real
        // changes. A change is recorded before its hook runs, so any writes the hook makes come
        // after it.
        if (boxes[box] == text) return;
        boxes[box] = text;
        writes.push_back(std::string(entry::inputBoxName(box)) + "=" + text);
        if (auto it = onChange.find(box); it != onChange.end()) it->second();
    }
    uikit::TextGrid* grid(entry::InputGrid which) override {
        auto it = grids.find(which);
        // A grid kind with no entry gives nullptr.
        return it == grids.end() ? nullptr : &it->second;
    }
    void saveSettings() override { ++saves; }

    std::map<entry::InputBox, std::string> boxes;
    std::map<entry::InputGrid, uikit::TextGrid> grids;
    std::map<entry::InputBox, std::function<void()>> onChange;
    std::vector<std::string> writes;  // "name=text" of every box write, in order
    int saves = 0;
};

class FakeEditor : public entry::FloatEditorPort {
public:
    void setContainer(const std::string& frame) override { log.push_back("container " + frame); }
    void clearList() override {
        items.clear();
        log.push_back("clear");
    }
    void addItem(const std::string& item) override { items.push_back(item); }
    void setShown(bool on) override {
        isShown = on;
        log.push_back(on ? "show" : "hide");
    }
    bool shown() const override { return isShown; }
    void place(int left, int top, int width) override {
        log.push_back("place " + std::to_string(left) + " " + std::to_string(top) + " " +
                      std::to_string(width));
    }
    // Every setText is logged, but typed runs only when the text actually changes, like a change
    // event.
    void setText(const std::string& t) override {
        log.push_back("text " + t);
        if (t != text) {
            text = t;
            if (typed) typed();
        }
    }
    void takeFocus() override { log.push_back("focus"); }

    std::vector<std::string> items;
    std::vector<std::string> log;
    std::string text;
    // The editor starts out shown, so a test can see a fill hide it.
    bool isShown = true;
    std::function<void()> typed;
};

}  // namespace kolvar::test
