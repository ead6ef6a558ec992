#pragma once

#include "LinkOpener.h"
#include "MainServices.h"
#include "ProfileFile.h"
#include "RegionalSettings.h"
#include "ToolCatalog.h"
#include "Worksheet.h"

#include <QHash>
#include <QPointer>
#include <QMainWindow>

#include <array>
#include <exception>
#include <string_view>
#include <vector>

class HintTracker;
class LoanPlan;
class NumericField;
class Notebook;
class QAction;
class QFrame;
class QLabel;
class QMenu;
class QRadioButton;
class QToolButton;
class StatusBar;
class ToolWindow;

// The main window: toolbar, the worksheet and promotion pages, status bar and
// menus. It is the worksheet's view: Calculate works through it. It offers
// the tool windows of `tools`, in their order.
class TfrmMain : public QMainWindow, public WorksheetView {
    Q_OBJECT
public:
    explicit TfrmMain(const MainServices& services, QWidget* parent = nullptr,
                      std::span<const ToolEntry> tools = toolCatalog());
    ~TfrmMain() override;

    // WorksheetView
    double value(NumericFieldId field) const override;
    void setValue(NumericFieldId field, double value) override;
    bool isSelected(TermButtonId button) const override;
    void setText(SummaryLabelId label, const std::string& text) override;

    // Handlers
    void Calculate();
    void btnResetClick();
    void GoOnline(QObject* sender);
    void imgScreenShotClick();
    void openPageLink(const QString& link);
    void ShowAbout();
    // Shows a tool window, built on first use.
    void showTool(std::string_view id);
    void showHelpContents();
    void AppOnException(QObject* sender, std::exception_ptr error);
    void AppOnHint(const QString& hint);
    void ApplicationActivate();
    void statusBarMouseMove(int x);
    void statusBarPanelClick(int index);
    void statusBarResize();

    // Closes the window at the end of a session (SIGTERM, SIGHUP): saved as a
    // close saves, but a failed save is not put in a message box, which nobody
    // may be there to answer, nor does it wait long for another's save. During
    // a close already under way (whose failed save's box waits) it saves again.
    // Returns why the save failed; empty when it did not.
    QString endSession();

    const WorksheetValues& worksheetValues() const { return values_; }
    NumericField* field(NumericFieldId id) const { return fields_[std::size_t(id)]; }
    QRadioButton* termButton(TermButtonId id) const { return termButtons_[std::size_t(id)]; }
    QLabel* summaryLabel(SummaryLabelId id) const { return summaries_[std::size_t(id)]; }
    StatusBar* statusPanels() const { return statusBar_; }
    Notebook* notebook() const { return nbkMain_; }
    QMenu* popupMenu() const { return mnuPop_; }
    // The action that opens the tool `id` (its catalogue id), and its window
    // once built; null for a tool not offered.
    QAction* toolAction(std::string_view id) const;
    ToolWindow* toolWindow(std::string_view id) const;
    const LinkOpener& urlOnline() const { return UrlOnline_; }

    static constexpr int kClientWidth = 657;
    static constexpr int kClientHeight = 403;

signals:
    void calculated(); // a recalculation has finished

protected:
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void createActions();
    void buildToolbar(QWidget* client);
    void buildWorksheetPage(QWidget* page);
    void buildPromotionPage(QWidget* page);
    void buildStatusBar(QWidget* client);
    void buildMenus();
    QToolButton* toolButton(QWidget* parent, const char* name, int left, QAction* action);
    QAction* linkItem(QMenu* menu, const char* name, const QString& caption, const char* picture = "web");

    // A tool as offered here: its action, and its window once built.
    struct Tool {
        const ToolEntry* entry = nullptr;
        QAction* action = nullptr;
        QPointer<ToolWindow> window; // built on first use
    };
    const Tool* findTool(std::string_view id) const;
    // Shows a tool window, built on first use: it follows the worksheet,
    // names the saved values it found unreadable, asks for its help page,
    // starts over this window and hands the keyboard back when it closes.
    void showTool(Tool& tool);

    void FormCreate();
    void SetupWindowShell();
    void FormClose();
    void SaveValuesAtExit();
    // Saves as the end of a session does: a failure goes to sessionEndFailure_, not to a message box.
    void saveAtSessionEnd();
    // Puts a tool window's price, down payment, rate, term, taxes and insurance into the fields and works them out.
    void useWorksheetInputs(const WorksheetValues& inputs);

    MainServices services_;
    RegionalSettings regional_;
    ProfileFile settings_;
    bool sessionEnding_ = false;
    bool closing_ = false; // FormClose has begun
    QString sessionEndFailure_;
    // The settings file as read at start: the worksheet and the tool
    // windows' choices come from this one reading, whenever a tool is opened.
    ProfileSnapshot loaded_;
    // The plan the tool windows share ([Plan]), read from loaded_.
    LoanPlan* plan_ = nullptr;
    // Reset was chosen: a tool window opened later follows the worksheet too.
    bool toolsReset_ = false;
    WorksheetValues shownAtStart_; // the worksheet as the window first showed it: what a save tells changes by
    WorksheetValues values_;
    LinkOpener UrlOnline_;
    QString programFolder_;

    std::array<NumericField*, 8> fields_{};
    std::array<QRadioButton*, 3> termButtons_{};
    std::array<QLabel*, 3> summaries_{};
    QFrame* pnlTop_ = nullptr;
    Notebook* nbkMain_ = nullptr;
    StatusBar* statusBar_ = nullptr;
    QMenu* mnuPop_ = nullptr;
    struct {
        QAction* reset = nullptr;
        QAction* update = nullptr;
        QAction* help = nullptr;
        QAction* about = nullptr;
        QAction* exit = nullptr;
    } actions_; // shared by the toolbar, the menus and the pop-up
    HintTracker* hints_ = nullptr;
    QHash<QObject*, QString> links_; // link senders and their URLs
    std::vector<Tool> tools_; // as the catalogue lists them
};
