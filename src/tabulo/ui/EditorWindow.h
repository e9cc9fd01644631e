// The frame every editor window of the library editor shares: a fixed-size dialog of its
// client size in twips under the caption "Kolvar V4.0 Ostrel科技", the heading lblName centred
// over it, topmost unless told otherwise, centred on the screen at 1500 twips from its top;
// at load the check that Kolvar still stands in the program folder; and the closing question
// over edits not yet saved.
#pragma once

#include <QDialog>
#include <functional>
#include <string>

#include "base/Fault.h"
#include "db/Database.h"
#include "db/TableSave.h"
#include "shell/FileDialogSeam.h"
#include "shell/MessageBoxSeam.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QFrame;
class QGroupBox;

namespace kolvar::tabulo {

// What an editor window needs from the program.
struct EditorEnv {
    std::string programDir;             // the folder of the executables
    MessageBoxSeam* box = nullptr;      // every message box
    FileDialogSeam* dialogs = nullptr;  // the open-file dialogs
    // Ends the program at once, silently (Kolvar gone from the program folder). The program
    // exits the process; tests record the call.
    std::function<void()> endProgram;
    // How long a save waits for a library another program holds before it tells it in use. The
    // program waits the default; tests shorten it.
    int libraryBusyTimeoutMs = db::kDefaultBusyTimeoutMs;
};

class EditorWindow : public QDialog {
    Q_OBJECT

public:
    static constexpr const char* kCaption = "Kolvar V4.0 Ostrel科技";

    // clientWidth and clientHeight in twips; headingWidth the label's width in twips.
    EditorWindow(const EditorEnv& env, const QString& heading, int headingWidth, int clientWidth,
                 int clientHeight, bool topmost, QWidget* parent = nullptr);

    // The load: the presence check (false when the program was ended), topmost, placement
    // and the heading, then the editor's own load.
    bool Form_Load();

    QLabel* lblName() const { return lblName_; }
    // Edits wait for a save (the closing question is asked while they do).
    virtual bool editsPending() const = 0;

protected:
    // The editor's own load, after the frame's steps.
    virtual void loadEditor() = 0;

    void closeEvent(QCloseEvent* event) override;
    // Escape closes through the same question.
    void reject() override;

    // Controls placed in twips (left, top, width, height), relative to their parent.
    void place(QWidget* w, int l, int t, int width, int height);
    QPushButton* button(QWidget* parent, const QString& name, const QString& caption, int l, int t, int w,
                        int h);
    QLabel* label(QWidget* parent, const QString& name, const QString& text, int l, int t, int w, int h);
    QLineEdit* lineBox(QWidget* parent, const QString& name, int l, int t, int w, int h);
    QGroupBox* frame(QWidget* parent, const QString& name, const QString& caption, int l, int t, int w,
                     int h);

    // The four navigation buttons (first, previous, next, last) from the record count and the
    // current position: none without records; at the first, first and previous off; at the
    // last, next and last off (the first test wins with a single record); otherwise all on.
    static void setNavButtons(QPushButton* first, QPushButton* previous, QPushButton* next, QPushButton* last,
                              int count, int current);

    // Runs a read that the editor lets fail without a word (what cannot be read shows as
    // empty): false when the database refused it or a stored value did not fit.
    template <class F>
    static bool readQuietly(F&& read) {
        try {
            read();
            return true;
        } catch (const db::DbError&) {
        } catch (const RuntimeFault&) {
        }
        return false;
    }

    // Runs a save that writes in one transaction. When the database refuses it or a value does
    // not fit, the save is rolled back, the user is told that nothing was saved (by the cause of
    // the library's, tellLibraryFault: in use by another program, after the wait for it; moved or
    // deleted since the load, as missing; read-only; a full disk; ...), and the result is false: the edits
    // stay pending. When the save found its table changed by another program since the load
    // (nothing written), the user is asked whether to load it again: Yes runs `reload` (the
    // editor shows the table as stored, no edits pending), No leaves the rows and the pending
    // edits as they are. A save refused by the table's rule is told by tellRefusedByRule.
    bool saveOrTell(const std::function<void()>& save, const std::function<void()>& reload = {});
    // Tells a save (or a record command) refused by the table's rule by the save's one answer,
    // whose the break is: the user's own by the editor's own message for that kind of rule, with
    // the row shown (tellOwnBreak; an editor without one names it with the offer below); a damage
    // that stood before the save as that damage, with where to mend it (tellDamage), offering no
    // reload, which would find it again; a break where the user's change meets another program's
    // by the offer to load the table again, naming the row and the rule (Yes runs `reload`). The
    // edits stay pending.
    void tellRefusedByRule(const db::RowsBreakRule& broken, const std::function<void()>& reload);
    // The user's own break told by the editor's own message; false when it has none.
    virtual bool tellOwnBreak(const db::RowsBreakRule& broken) {
        (void)broken;
        return false;
    }
    // A damage that stood before the save: showTableDamaged with the editor's library and where
    // to mend it.
    virtual void tellDamage(const db::RowsBreakRule& broken) = 0;

    MessageBoxSeam& box() const { return *env_.box; }
    FileDialogSeam& dialogs() const { return *env_.dialogs; }
    const EditorEnv& env() const { return env_; }
    // A file of the program folder ("Lib/LineLib.MDB").
    std::string programFile(const std::string& rel) const;

private:
    EditorEnv env_;
    QLabel* lblName_ = nullptr;
    bool topmost_ = true;
};

}  // namespace kolvar::tabulo
