// The requirement inputs of the main window in memory: boxes and check boxes by id
// and the four grids of the technical sheet, for the gather and show rules without a window.
// Header only and free of GoogleTest (the design benchmark uses it too).
#pragma once

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "entry/InputSurface.h"

namespace kolvar::test {

// A locale whose short form is "d.m.yyyy" and whose long form is "d. m. yyyy" (a stand-in
// for the system's forms).
class TestDateLocale : public DateLocale {
public:
    std::optional<CivilDate> readShort(std::string_view text) const override {
        return read(text, "%d.%d.%d%n");
    }
    std::optional<CivilDate> readLong(std::string_view text) const override {
        return read(text, "%d. %d. %d%n");
    }
    std::string shortText(const CivilDate& d) const override {
        return std::to_string(d.day) + "." + std::to_string(d.month) + "." + std::to_string(d.year);
    }

private:
    static std::optional<CivilDate> read(std::string_view text, const char* format) {
        const std::string s(text);
        CivilDate d;
        int used = 0;
        if (std::sscanf(s.c_str(), format, &d.day, &d.month, &d.year, &used) != 3 || used != (int)s.size())
            return std::nullopt;
        return d;
    }
};

class MemoryInputs : public entry::InputSurface {
public:
    MemoryInputs() {
        grids_[0].setRows(4), grids_[0].setCols(5);
        grids_[1].setRows(2), grids_[1].setCols(4);
        grids_[2].setRows(12), grids_[2].setCols(6);
        grids_[3].setRows(5), grids_[3].setCols(4);
        for (auto& g : grids_) g.setFixedRows(0), g.setFixedCols(0);
    }

    std::map<entry::InputBox, std::string> boxes;
    std::map<entry::InputCheck, int> checks;
    std::vector<std::string> clicks;  // click procedures run, in order, by check-box name
    int settingsWrites = 0;
    int resultsDrops = 0;  // times the gather dropped a design's results
    // Run where the window writes the settings file (the gather's write), when set.
    std::function<void()> settingsSaved;
    TestDateLocale locale;

    std::string boxText(entry::InputBox box) const override {
        const auto it = boxes.find(box);
        return it == boxes.end() ? std::string() : it->second;
    }
    void setBoxText(entry::InputBox box, const std::string& text) override { boxes[box] = text; }
    int checkValue(entry::InputCheck check) const override {
        const auto it = checks.find(check);
        return it == checks.end() ? 0 : it->second;
    }
    void setCheckValue(entry::InputCheck check, int value) override { checks[check] = value; }
    void clickCheck(entry::InputCheck check) override { clicks.emplace_back(entry::inputCheckName(check)); }
    uikit::TextGrid& grid(entry::InputGrid which) override { return grids_[static_cast<int>(which)]; }
    void showStaticShield(bool) override {}
    void saveSettings() override {
        ++settingsWrites;
        if (settingsSaved) settingsSaved();
    }
    const DateLocale& dateLocale() const override { return locale; }
    void resultsDropped() override { ++resultsDrops; }

    // Cell helpers for the tests.
    void cell(entry::InputGrid g, int r, int c, const std::string& text) {
        grid(g).setTextMatrix(r, c, text);
    }
    std::string cell(entry::InputGrid g, int r, int c) { return grid(g).TextMatrix(r, c); }

private:
    uikit::TextGrid grids_[4];
};

}  // namespace kolvar::test
