// The electrical schematic of the technical sheet: primaries with their taps on the left, the
// core, secondaries on the right, the electrostatic shield lines, the dotted magnetic-shield
// outline and the value labels; or the tapped coil of an autotransformer. It draws in picture
// pixels on a FigCanvas from the winding table of the design record and builds the structure
// codes of the two sides (one character per winding group, the number of its sections), which
// its caller stores in the record.
//
// Columns (px): primary leads 64..94 with their arcs (right halves) centred at 94, the core bars
// 110..113 and 120..123, shield lines at 104 and 130, secondary arcs (left halves) centred at
// 140 with their leads to 170, every right-side label from 174, the outline 84..150.
#pragma once

#include <string>
#include <string_view>

#include "record/DesignRecord.h"
#include "sheets/FigCanvas.h"

namespace kolvar::sheets {

// Trims a lead-number field of the record in place (blanks at both ends), keeps its fixed
// width, and returns the trimmed text.
std::string TrimLeadNo(std::string& field);

class KolvarElecFig {
public:
    explicit KolvarElecFig(DesignRecord& design) : d_(design) {}

    // Binds the drawing surface; pictureHeight is H, the picture's height in pixels (409 for the
    // technical sheet's schematic).
    void NewFig(FigCanvas& canvas, int pictureHeight);
    // Primary side: rows, code, height, groups.
    void CaptionY();
    // Secondary side; uses the top the primary side left.
    void CaptionF();
    // Core bars, electrostatic shields, magnetic-shield outline.
    void CaptionP();
    // The step-down and step-up autotransformer figures (fixed places, codes stay empty).
    void CaptionATJY();
    void CaptionATSY();

    const std::string& PrimaryStruc() const { return mPrimaryStruc; }
    const std::string& SecondaryStruc() const { return mSecondaryStruc; }

    // Left x that right-aligns a text on the left side: 56 - 6n for a text of n = 1..9 bytes
    // in code page 936, else 0.
    static int LabelLeft(std::string_view text);

    // Label texts: a primary "220V"; a secondary "12V / 0.5A" (a leading "." made "0.").
    static std::string PrimaryLabel(float volt);
    static std::string SecondaryLabel(float volt, float current);

    // Side heights (px) and the section scales they return (x for the primary, t for the
    // secondary); exposed for the tests of the group sizes.
    float SecondaryHeight(const std::string& code);
    float PrimaryHeight(const std::string& code);
    float priHeight() const { return mPriHeight; }
    float secHeight() const { return mSecHeight; }

private:
    void autoFigure(bool stepDown);
    void DrawSecondaryGroup(char size, float t);
    void DrawPrimaryGroup(char size, float x);
    void label(double x, double y, const std::string& text);
    void rightHalf(double cx, double cy);
    void leftHalf(double cx, double cy);

    DesignRecord& d_;
    FigCanvas* mPic = nullptr;
    int h_ = 0;            // picture height H (px)
    double currentY_ = 0;  // the picture's current drawing position (y), handed between groups
    std::string mPrimaryStruc;
    std::string mSecondaryStruc;
    float mPriHeight = 0;
    float mSecHeight = 0;
    int32_t mPriIndex = 0;
    int32_t mSecIndex = 0;
    int32_t mShieldIndex = 0;
    float mBoxLeft = 0;
    float mBoxTop = 0;
    float mBoxWidth = 0;
    float mBoxHeight = 0;
};

}  // namespace kolvar::sheets
