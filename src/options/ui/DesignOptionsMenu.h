// The design-options popup over the electrical schematic (mnuDesignF): the four design
// commands, the regulation, flux-density and overload sources, the cooling model, the
// lamination kind, wire saving, the coil swap, the insulation-data source, the bobbin choice
// and the two wire-library lists. It builds its items; the window routes them through its
// command table and binds each to the methods below (a wire item as the popup adds it). A right-button press
// on the schematic marks the items from the records and shows the popup.
#pragma once

#include <QList>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <functional>

#include "shell/Problem.h"

class QAction;
class QMenu;
class QWidget;

namespace kolvar {
struct AppContext;
class MessageBoxSeam;

namespace options {

class DesignOptionsMenu : public QObject {
    Q_OBJECT

public:
    // The items of the radio groups, in the order of their choices.
    static const QStringList kRegul, kFlux, kOverload, kHeat, kSheet, kLineSave, kIsoData;

    // `schematic` is the picture whose right-button press opens the popup.
    DesignOptionsMenu(AppContext& ctx, MessageBoxSeam& box, QWidget& schematic, QWidget* window);

    QMenu* menu() const { return menu_; }

    // The items' commands.
    void chooseRegul(int choice);
    void chooseFlux(int choice);
    void chooseOverload(int choice);
    void chooseHeat(bool ideal);
    void chooseSheet(int choice);
    void chooseLineSave(bool on);
    void toggleCoilSwap();
    void useSystemIsoData();
    void useFileIsoData();
    // "用户文件数据" and the "文件设置" items are open only while a design file is open; New
    // goes back to the system's insulation data.
    void switchFileItems(bool fileOpened);
    // Whether "用户文件数据" may be chosen (off at the load: no design file is open yet).
    void offerFileIsoData(bool on);

    // Picture1_MouseDown with the right button: marks, wire-library lists, shows the popup
    // (showPopup false: everything but the showing, for tests). 2001 without the wire library.
    Problem Picture1_MouseDown(int button, const QPoint& globalPos, bool showPopup = true);
    // The wire-library items of the last popup (primary or secondary list).
    QList<QAction*> wireItems(bool primary) const;
    // Item `number` (1..) of the last popup's primary or secondary wire list: its table becomes
    // the design's wire library; one the library refuses is returned, the mark staying.
    Problem chooseWire(bool primary, int number);

signals:
    // A popup added item `number` (1..) to a wire list (the window binds it to chooseWire).
    void wireItemAdded(QAction* item, bool primary, int number);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    QAction* item(QMenu* menu, const QString& name, const QString& caption, bool checkable = true);
    QAction* find(const QString& name) const;
    void radio(const QStringList& group, const QString& chosen);
    void setMark(const QString& name, bool on);
    // Every item of a wire list, those the last popup hid included.
    QList<QAction*> allWireItems(bool primary) const;
    // Runs an item's change; the design is marked changed when it changed what a save writes.
    void changing(const std::function<void()>& change);
    // Item `number` (1..) of a wire-library list, appended to it.
    QAction* addWireItem(bool primary, int number);

    AppContext& ctx_;
    MessageBoxSeam& box_;
    QWidget& schematic_;
    QMenu* menu_ = nullptr;
    QMenu* primaryWires_ = nullptr;
    QMenu* secondaryWires_ = nullptr;
    QList<QAction*> items_;
};

}  // namespace options
}  // namespace kolvar
