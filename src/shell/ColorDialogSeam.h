// The one way the program asks the user for a colour (the lead-colour dialog of the winding
// grids). The windows implement it with the platform's colour dialog; tests script it.
// Colours are stored values &H00BBGGRR.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>

namespace kolvar {

class ColorDialogSeam {
public:
    virtual ~ColorDialogSeam() = default;
    // Shows the full colour dialog starting at `initial`; the chosen colour, or nothing when the
    // user cancelled.
    virtual std::optional<uint32_t> chooseColor(uint32_t initial) = 0;
};

// A scripted colour dialog for tests: answers from a queue (nothing = Cancel), counting calls.
class ScriptedColorDialog : public ColorDialogSeam {
public:
    void answer(std::optional<uint32_t> colour) { answers_.push_back(colour); }
    std::optional<uint32_t> chooseColor(uint32_t initial) override {
        ++shown_;
        lastInitial_ = initial;
        if (answers_.empty()) return std::nullopt;
        const std::optional<uint32_t> a = answers_.front();
        answers_.pop_front();
        return a;
    }
    int shown() const { return shown_; }
    uint32_t lastInitial() const { return lastInitial_; }

private:
    std::deque<std::optional<uint32_t>> answers_;
    int shown_ = 0;
    uint32_t lastInitial_ = 0;
};

}  // namespace kolvar
