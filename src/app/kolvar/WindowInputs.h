// The requirement inputs of the main window's real controls, as the gather and show rules of
// the requirement entry see them (entry/InputSurface.h): each id goes to the part that holds its
// control (the requirement panel, the winding tables, the production sheet's header and remark,
// the technical sheet's remark).
#pragma once

#include <QObject>

#include "entry/InputSurface.h"
#include "uikit/ui/QtDateLocale.h"

namespace kolvar {
struct AppContext;
class MessageBoxSeam;

namespace entry {
class RequirementPanel;
class WindingTables;
}  // namespace entry

namespace sheets {
class MakeSheet;
class TechSheet;
}  // namespace sheets

namespace uikit {
class FlexGrid;
class InputBox;
class RemarkBox;
}  // namespace uikit

namespace app {

class WindowInputs : public QObject, public entry::InputSurface {
    Q_OBJECT

public:
    WindowInputs(entry::RequirementPanel& requirements, entry::WindingTables& windings,
                 sheets::MakeSheet& makeSheet, sheets::TechSheet& techSheet, AppContext& ctx,
                 MessageBoxSeam& box, QObject* parent)
        : QObject(parent),
          requirements_(requirements),
          windings_(windings),
          makeSheet_(makeSheet),
          techSheet_(techSheet),
          ctx_(ctx),
          msgBox_(box) {
        setObjectName(QStringLiteral("windowInputs"));
        reportEditEnds();
    }

    std::string boxText(entry::InputBox which) const override;
    void setBoxText(entry::InputBox which, const std::string& text) override;
    int checkValue(entry::InputCheck which) const override;
    void setCheckValue(entry::InputCheck which, int value) override;
    void clickCheck(entry::InputCheck which) override;
    uikit::TextGrid& grid(entry::InputGrid which) override;
    void setGridVisible(entry::InputGrid which, bool visible) override;
    void showStaticShield(bool present) override;
    void saveSettings() override;
    const DateLocale& dateLocale() const override { return locale_; }
    void resultsDropped() override { emit designResultsDropped(); }
    void resultsPutBack() override { emit designResultsPutBack(); }

signals:
    // The gather dropped the design's results: the sheet shown is filled again.
    void designResultsDropped();
    // The user's edit of a text box ended (Enter, or the focus left it).
    void editEnded(const kolvar::entry::InputPlace& edited);
    // The results dropped came back: the sheet shown is filled again.
    void designResultsPutBack();

private:
    void reportEditEnds();
    // The text box of an id, or its remark box (txtDsc, txtMake); one of the two is set.
    uikit::InputBox* textBox(entry::InputBox which) const;
    uikit::RemarkBox* remarkBox(entry::InputBox which) const;
    uikit::FlexGrid& flexGrid(entry::InputGrid which) const;

    entry::RequirementPanel& requirements_;
    entry::WindingTables& windings_;
    sheets::MakeSheet& makeSheet_;
    sheets::TechSheet& techSheet_;
    AppContext& ctx_;
    MessageBoxSeam& msgBox_;
    uikit::QtDateLocale locale_;
};

}  // namespace app
}  // namespace kolvar
