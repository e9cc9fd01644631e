#include "sheets/ElecFig.h"

#include <algorithm>
#include <numbers>

#include "base/Gbk.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "record/StructureCode.h"

namespace kolvar::sheets {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kArcRadius = 5;
// A right half runs from the bottom through 0 to slightly past the top.
constexpr double kRightStart = 1.5 * kPi, kRightEnd = 0.54 * kPi;
constexpr double kLeftStart = 0.5 * kPi, kLeftEnd = 1.5 * kPi;

// Sections of a group character: "1".."9", "A".."C" (10..12); anything else 0.
int groupSize(char c) {
    if (c >= '1' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'C') return c - 'A' + 10;
    return 0;
}

int sectionCount(const std::string& code) {
    int n = 0;
    for (char c : code) n += groupSize(c);
    return n;
}

// A value text of a secondary label: a leading "." gets its "0".
std::string withZero(const std::string& s) {
    return !s.empty() && s[0] == '.' ? "0" + s : s;
}

}  // namespace

std::string TrimLeadNo(std::string& field) {
    std::string t = Trim(field);
    field = fixedText(t, kLeadNoBytes);
    return t;
}

void KolvarElecFig::NewFig(FigCanvas& canvas, int pictureHeight) {
    mPic = &canvas;
    h_ = pictureHeight;
}

int KolvarElecFig::LabelLeft(std::string_view text) {
    const size_t n = gbkLength(text);
    return n >= 1 && n <= 9 ? 56 - 6 * static_cast<int>(n) : 0;
}

std::string KolvarElecFig::PrimaryLabel(float volt) {
    return Str(volt) + "V";
}

std::string KolvarElecFig::SecondaryLabel(float volt, float current) {
    return withZero(Str(volt)) + "V / " + withZero(Str(current)) + "A";
}

void KolvarElecFig::label(double x, double y, const std::string& text) {
    mPic->text(x, y, text);
}

void KolvarElecFig::rightHalf(double cx, double cy) {
    mPic->arc(cx, cy, kArcRadius, kRightStart, kRightEnd);
}

void KolvarElecFig::leftHalf(double cx, double cy) {
    mPic->arc(cx, cy, kArcRadius, kLeftStart, kLeftEnd);
}

// ---- sides ----

void KolvarElecFig::CaptionY() {
    // Examined rows are trimmed in place; the first row with nothing in it ends the list.
    for (int i = 0; i < primaryWindingRows(d_); ++i) {
        const bool start = !TrimLeadNo(d_.PriLeadNo(i, 0)).empty();
        const bool end = !TrimLeadNo(d_.PriLeadNo(i, 1)).empty();
        if (!start && !end && !(d_.PrimaryTable(i, DesignCol::PriVolt) > 0)) break;
    }
    mPriIndex = -1;
    mPrimaryStruc.clear();
    const std::string code = StructureCode(PrimaryStructureRows(d_), false);
    if (code.empty()) return;
    const float x = PrimaryHeight(code);
    const float y0 = (static_cast<float>(h_) - mPriHeight) * 0.5f - 10;
    currentY_ = y0;
    mBoxTop = y0;
    for (char c : code) DrawPrimaryGroup(c, x);
    mPrimaryStruc = code;
}

void KolvarElecFig::CaptionF() {
    for (int i = 0; i <= 11; ++i) {
        const bool start = !TrimLeadNo(d_.SecLeadNo(i, 0)).empty();
        const bool end = !TrimLeadNo(d_.SecLeadNo(i, 1)).empty();
        if (!start && !end && !(d_.SecondaryTable(i, DesignCol::SecVolt) > 0) &&
            !(d_.SecondaryTable(i, DesignCol::SecCur) > 0))
            break;
    }
    mSecIndex = -1;
    mSecondaryStruc.clear();
    const std::string code = StructureCode(SecondaryStructureRows(d_), true);
    if (code.empty()) return;
    const float t = SecondaryHeight(code);
    const float y0 = (static_cast<float>(h_) - mSecHeight) * 0.5f - 10;
    currentY_ = y0;
    if (y0 < mBoxTop) mBoxTop = y0;
    for (char c : code) DrawSecondaryGroup(c, t);
    mSecondaryStruc = code;
}

void KolvarElecFig::CaptionP() {
    const float T = std::max(mPriHeight, mSecHeight);
    const float h = (static_cast<float>(h_) - T) * 0.5f - 10;
    mPic->rectangle(110, h, 113, h + T);
    mPic->rectangle(120, h, 123, h + T);
    const bool staticShield = d_.StaticShield != 0;
    mBoxLeft = 84;
    mBoxTop = mBoxTop - 10;
    mBoxHeight = staticShield ? T + 30 : T + 20;
    mBoxWidth = 66;

    if (staticShield) {
        // A field is labelled when its trimmed text is not empty and does not start with NUL;
        // an unlabelled one is blanked.
        bool labelled[2] = {false, false};
        std::string numbers[2];
        int m = 0;
        for (int i = 0; i <= 1; ++i) {
            numbers[i] = TrimLeadNo(d_.ShieldLeadNo(i));
            labelled[i] = !numbers[i].empty() && numbers[i][0] != '\0';
            if (!labelled[i]) {
                d_.ShieldLeadNo(i) = fixedText("", kLeadNoBytes);
                numbers[i].clear();
            } else {
                ++m;
            }
        }
        mShieldIndex = -1;
        const float u = h + T + 10;
        if (m == 1) {
            float leadY = 0;
            if (mPriHeight > mSecHeight) {
                mPic->line(130, h, 130, h + T);
                mPic->line(130, h + T, 170, h + T);
                leadY = h + T;
            } else {
                mPic->rectangle(110, h + T, 113, u);
                mPic->rectangle(120, h + T, 123, u);
                mPic->line(130, h, 130, u);
                mPic->line(130, u, 170, u);
                leadY = u;
            }
            label(174, leadY - 5, labelled[0] ? numbers[0] : numbers[1]);
            ++mShieldIndex;
        } else if (m == 2) {
            mPic->rectangle(110, h + T, 113, u);
            mPic->rectangle(120, h + T, 123, u);
            mPic->line(104, h, 104, u);
            mPic->line(130, h, 130, u);
            mPic->line(64, u, 104, u);
            label(LabelLeft(numbers[0]) + 6, u - 5, numbers[0]);
            ++mShieldIndex;
            mPic->line(130, u, 170, u);
            label(174, u - 5, numbers[1]);
            ++mShieldIndex;
        }
    }

    if (d_.MagneticShield != 0) {
        const bool was = mPic->dotted();
        mPic->setDotted(true);
        const float l = mBoxLeft, t = mBoxTop, r = mBoxLeft + mBoxWidth, b = mBoxTop + mBoxHeight;
        mPic->line(l, t, r, t);
        mPic->line(r, t, r, b);
        mPic->line(r, b, l, b);
        mPic->line(l, b, l, t);
        mPic->setDotted(was);
    }
}

// ---- autotransformers ----

void KolvarElecFig::CaptionATJY() {
    autoFigure(true);
}

void KolvarElecFig::CaptionATSY() {
    autoFigure(false);
}

// One tapped coil at fixed places: step-down takes the input at the top (y 90) and the output
// at the tap (y 180) with left halves; step-up the other way round with right halves.
void KolvarElecFig::autoFigure(bool stepDown) {
    const double inY = stepDown ? 90 : 180, outY = stepDown ? 180 : 90;
    mPic->line(64, inY, 114, inY);
    mPic->line(114, 90, 114, 100);
    mPic->line(114, outY, 164, outY);
    for (int y = 105; y <= 305; y += 10) stepDown ? leftHalf(114, y) : rightHalf(114, y);
    mPic->line(114, 310, 114, 320);
    mPic->line(64, 320, 164, 320);
    const float pv = d_.PrimaryTable(0, DesignCol::PriVolt);
    label(LabelLeft(Str(pv)), inY - 5, PrimaryLabel(pv));
    label(56, 310, "0");
    label(168, outY - 5,
          SecondaryLabel(d_.SecondaryTable(0, DesignCol::SecVolt), d_.SecondaryTable(0, DesignCol::SecCur)));
    label(168, 310, "0");
}

// ---- groups ----

float KolvarElecFig::PrimaryHeight(const std::string& code) {
    const int n = sectionCount(code);
    const int g = static_cast<int>(code.size());
    float x = 1.5f;
    if (n == 1)
        x = 4;
    else if (n == 2)
        x = 3;
    else if (n == 3)
        x = 2;
    mPriHeight = 40 * x * static_cast<float>(n) + 10 * static_cast<float>(g - 1) + 1;
    return x;
}

float KolvarElecFig::SecondaryHeight(const std::string& code) {
    static constexpr float kScale[] = {1, 6, 5, 4, 3.5f, 3, 2.5f, 2, 1.5f, 1.5f};
    const int n = sectionCount(code);
    const int g = static_cast<int>(code.size());
    const float t = n >= 1 && n <= 9 ? kScale[n] : 1;
    mSecHeight = 20 * t * static_cast<float>(n) + 10 * static_cast<float>(g - 1) + 1;
    return t;
}

void KolvarElecFig::DrawPrimaryGroup(char size, float x) {
    const int k = groupSize(size);
    if (k < 1 || k > 4) return;
    const double y0 = currentY_;
    const double s = 40.0 * x;
    auto rowLabel = [this](double y) {
        ++mPriIndex;
        const float v = d_.PrimaryTable(mPriIndex, DesignCol::PriVolt);
        label(LabelLeft(Str(v)), y - 5, PrimaryLabel(v));
    };
    mPic->line(64, y0, 94, y0);
    rowLabel(y0);
    const int arcs = static_cast<int>(4 * x * static_cast<float>(k));
    for (int j = 0; j < arcs; ++j) rightHalf(94, y0 + 5 + 10 * j);
    for (int b = 1; b < k; ++b) {
        mPic->line(64, y0 + b * s, 94, y0 + b * s);
        rowLabel(y0 + b * s);
    }
    const double bottom = y0 + k * s;
    mPic->line(64, bottom, 94, bottom);
    label(56, bottom - 10, "0");
    currentY_ = bottom + 10;
}

void KolvarElecFig::DrawSecondaryGroup(char size, float t) {
    const int k = groupSize(size);
    if (k < 1) return;
    const double y0 = currentY_;
    const double s = 20.0 * t;
    auto rowLabel = [this](double y) {
        ++mSecIndex;
        label(174, y - 5,
              SecondaryLabel(d_.SecondaryTable(mSecIndex, DesignCol::SecVolt),
                             d_.SecondaryTable(mSecIndex, DesignCol::SecCur)));
    };
    mPic->line(170, y0, 140, y0);
    rowLabel(y0);
    const int arcs = static_cast<int>(2 * t * static_cast<float>(k));
    for (int j = 0; j < arcs; ++j) leftHalf(140, y0 + 5 + 10 * j);
    for (int b = 1; b < k; ++b) {
        mPic->line(140, y0 + b * s, 170, y0 + b * s);
        rowLabel(y0 + b * s);
    }
    const double bottom = y0 + k * s;
    mPic->line(140, bottom, 170, bottom);
    label(174, bottom - 10, "0");
    currentY_ = bottom + 10;
}

}  // namespace kolvar::sheets
