#include "Main.h"

#include "AppStyle.h"
#include "Beeper.h"
#include "FramePlacement.h"
#include "FirstExposure.h"
#include "HelpSystem.h"
#include "HintTracker.h"
#include "KeyboardReturn.h"
#include "LoanPlan.h"
#include "MathError.h"
#include "MessagePresenter.h"
#include "Notebook.h"
#include "PictureIcon.h"
#include "ResultsKey.h"
#include "NumericField.h"
#include "PromotionPage.h"
#include "QuorvelApplication.h"
#include "ReadableAccessibility.h"
#include "QuorvelVersion.h"
#include "ReportingSlot.h"
#include "RegionalSettingsReader.h"
#include "SiteAddress.h"
#include "StatusBar.h"
#include "ToolWindow.h"
#include "ToolbarButton.h"
#include "WaylandWindowStates.h"
#include "WorksheetSettings.h"
#include "uFrmAbout.h"
#include "uVistaFuncs.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QLayout>

namespace {

constexpr const char* kCaption = "Quorvel, " QUORVEL_VERSION "     Ostrival : Numerwise!";
constexpr const char* kHomeHint = "Ostrival - Numerwise!";
constexpr const char* kWebPanel = "WebPanel";
constexpr const char* kHintPanel = "HintPanel";
constexpr int kFirstRunContext = 10000;

// The button of a term; any term but 15 and 20 years is the 30 years' button.
TermButtonId termButtonFor(int years)
{
    return years == 15 ? TermButtonId::rb15 : years == 20 ? TermButtonId::rb20 : TermButtonId::rb30;
}

const char* const kMathErrorText = "Valid results cannot be calculated using\n\rthe variables you have entered."
                                   "\n\r\n\rPlease try again with reasonable values.";

QString unidentifiedErrorText()
{
    return QStringLiteral("An unidentified error has occurred.\r\n\r\nIf you wish contact Ostrival Software    "
                          "\r\n\r\nat:  ")
           + site_address::mailAddress(site_address::Mailbox::Support);
}

// A hint "short|long": the tooltip part and the part the hint panel shows.
QString longHint(const QString& hint)
{
    const qsizetype bar = hint.indexOf(u'|');
    return bar < 0 ? hint : hint.mid(bar + 1);
}

// A picture of the menus and the toolbar, in its two rendered sizes.
QIcon picture(const char* name)
{
    return pictureIcon(QLatin1String(name), {16, 20});
}

QLabel* label(QWidget* parent, const char* name, const QString& caption, QRect geometry)
{
    auto* l = new QLabel(caption, parent);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(geometry);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

} // namespace

TfrmMain::TfrmMain(const MainServices& services, QWidget* parent, std::span<const ToolEntry> tools)
    : QMainWindow(parent),
      services_(services),
      regional_(services.regionalAtStart ? *services.regionalAtStart : services.regional.current()),
      settings_(services.settingsFile),
      UrlOnline_(services.urls, services.beeper)
{
    installReadableAccessibility();
    setObjectName(QStringLiteral("frmMain"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    // The application's icon where it is ours already: read once, not twice.
    const QIcon programIcon = QGuiApplication::windowIcon();
    setWindowIcon(qobject_cast<QuorvelApplication*>(QCoreApplication::instance()) && !programIcon.isNull()
                      ? programIcon
                      : QuorvelApplication::programIcon());

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setFixedSize(kClientWidth, kClientHeight);
    setCentralWidget(client);
    for (const ToolEntry& entry : tools)
        tools_.push_back(Tool{&entry, nullptr, {}});
    createActions();
    buildToolbar(client);

    nbkMain_ = new Notebook(client);
    nbkMain_->setObjectName(QStringLiteral("nbkMain"));
    nbkMain_->setGeometry(0, 32, kClientWidth, 352);
    auto* page1 = new QWidget;
    page1->setObjectName(QStringLiteral("pageQuorvel"));
    auto* page2 = new QWidget;
    page2->setObjectName(QStringLiteral("pageTessaline"));
    nbkMain_->addTab(page1, QStringLiteral(" Quorvel "));
    nbkMain_->addTab(page2, QStringLiteral(" Try Tessaline  "));
    buildWorksheetPage(page1);
    // The promotion page is built when it is first shown: nothing of it is
    // needed for the first paint.
    connect(nbkMain_, &QTabWidget::currentChanged, this, [this, page2](int index) {
        if (index == 1 && !page2->findChild<QWidget*>())
            buildPromotionPage(page2);
    });
    buildStatusBar(client);
    buildMenus();
    fixWindowSize(this);

    FormCreate();
}

TfrmMain::~TfrmMain()
{
    // Deleting the children moves the focus out of a field, whose leave would
    // then reach a window that is already half gone.
    for (QObject* child : findChildren<QObject*>())
        disconnect(child, nullptr, this, nullptr);
    if (auto* app = qobject_cast<QuorvelApplication*>(QCoreApplication::instance()))
        app->setErrorHandler(nullptr);
}

// ---- the window's controls ------------------------------------------------

void TfrmMain::createActions()
{
    // One action per command: the toolbar button, the menu item and the
    // pop-up item showing it share its picture, hint and shortcut.
    auto action = [this](const char* name, const char* caption, const char* pictureName, const char* hint) {
        auto* a = new QAction(picture(pictureName), QLatin1String(caption), this);
        a->setObjectName(QLatin1String(name));
        a->setStatusTip(longHint(QLatin1String(hint)));
        return a;
    };
    actions_.reset = action("mnuFileReset", "&Reset", "reset", "Reset| Reset Default Values ...");
    connect(actions_.reset, &QAction::triggered, this, &TfrmMain::btnResetClick);
    actions_.update = action("mnuInternetUpdate", "Check for a &New Version of this Software ...", "update",
                             " Check for New Version ...");
    connect(actions_.update, &QAction::triggered, this, [this] { GoOnline(actions_.update); });
    links_[actions_.update] = site_address::updatePage();
    actions_.help = action("Contents1", "&Contents", "help", " Help ...");
    actions_.help->setShortcut(Qt::Key_F1);
    actions_.help->setShortcutContext(Qt::WindowShortcut);
    connect(actions_.help, &QAction::triggered, this, &TfrmMain::showHelpContents);
    actions_.about = action("About1", "&About...", "about", " About ...");
    connect(actions_.about, &QAction::triggered, this, &TfrmMain::ShowAbout);
    actions_.exit = action("mnuFileExit", "E&xit", "exit", " Exit");
    connect(actions_.exit, &QAction::triggered, this, &QWidget::close);
    for (Tool& tool : tools_) {
        const ToolEntry& entry = *tool.entry;
        tool.action = action(entry.actionName, entry.menuText, entry.picture, entry.hint);
        tool.action->setShortcut(QKeySequence(entry.shortcut));
        tool.action->setShortcutContext(Qt::WindowShortcut);
        connect(tool.action, &QAction::triggered, this, reportingErrors(this, [this, &tool](bool) { showTool(tool); }));
    }
    // Ctrl+Q quits from any of the program's windows as Exit does; a shortcut
    // of the window's own, so that the File menu's items read as they always have.
    auto* quit = new QAction(this);
    quit->setObjectName(QStringLiteral("actQuit"));
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    quit->setShortcutContext(Qt::ApplicationShortcut);
    addAction(quit);
    connect(quit, &QAction::triggered, actions_.exit, &QAction::trigger);
}

QToolButton* TfrmMain::toolButton(QWidget* parent, const char* name, int left, QAction* action)
{
    auto* b = new ToolbarButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(left, 3, 26, 26);
    b->setDefaultAction(action);
    b->setIconSize(QSize(20, 20));
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setAccessibleName(action->statusTip().trimmed().remove(QLatin1String(" ...")));
    return b;
}

void TfrmMain::buildToolbar(QWidget* client)
{
    pnlTop_ = new QFrame(client);
    pnlTop_->setObjectName(QStringLiteral("pnlTop"));
    pnlTop_->setGeometry(0, 0, kClientWidth, 32);
    pnlTop_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    pnlTop_->setAutoFillBackground(true);

    toolButton(pnlTop_, "btnReset", 3, actions_.reset);
    toolButton(pnlTop_, "btnUpdate", 29, actions_.update);
    toolButton(pnlTop_, "btnHelp", 55, actions_.help);
    toolButton(pnlTop_, "btnAbout", 81, actions_.about);
    int left = 107; // the tools' buttons right of About
    for (const Tool& tool : tools_)
        if (tool.entry->toolbarButton) {
            toolButton(pnlTop_, tool.entry->toolbarButton, left, tool.action);
            left += 26;
        }
    toolButton(pnlTop_, "btnExit", 625, actions_.exit);
}

void TfrmMain::buildWorksheetPage(QWidget* page)
{
    using F = NumericFieldId;
    struct FieldRow {
        F id;
        const char* label;
        const char* labelName;
        QRect labelGeometry;
        int top;
        const char* hint;
        bool input;
    };
    const FieldRow rows[] = {
        {F::edtSalesPrice, "Home Sales Price", "lbl1", {234, 15, 100, 15}, 12, "Enter the price of the home", true},
        {F::edtDownPayment, "Your Down Payment $", "Label5", {213, 38, 121, 15}, 36,
         "Enter the amount you will pay as the down payment", true},
        {F::edtActualLoan, "Your Actual Loan Amount", "lbl3", {197, 64, 137, 15}, 60, "The amount you will borrow", false},
        {F::edtInterestRate, "Annual Interest Rate %", "Label6", {210, 89, 125, 15}, 84, "Enter the annual interest rate", true},
        {F::edtMonthlyPI, "Your Monthly Principal and Interest Payment", "Label2", {95, 139, 239, 15}, 136,
         "Your calculated payment amount (P&I)", false},
        {F::edtAnnualTaxes, "Estimated Annual Taxes", "Label12", {201, 162, 133, 15}, 160,
         "Enter your estimated annual taxes", true},
        {F::edtAnnualInsurance, "Estimated Annual Insurance", "Label13", {177, 187, 155, 15}, 184,
         "Enter your estimated annual insurance premiums", true},
        {F::edtMonthlyPITI, "Total Monthly Payment (PITI)", "Label4", {180, 211, 154, 15}, 208,
         "Your calculated payment amount (PITI)", false},
    };
    for (const FieldRow& row : rows) {
        const DisplayMask& mask = row.id == F::edtInterestRate ? kRateMask : kMoneyMask;
        auto* f = new NumericField(mask, services_.fieldSeparators, services_.beeper, page);
        f->setObjectName(QLatin1String(controlName(row.id)));
        f->setGeometry(339, row.top, 123, 23);
        f->setStatusTip(QLatin1String(row.hint));
        f->setAccessibleName(QLatin1String(row.label));
        f->setBackground(row.input ? QColor(Qt::white) : QColor(Qt::yellow));
        f->setFocusPolicy(row.input ? Qt::StrongFocus : Qt::ClickFocus);
        connect(f, &NumericField::leave, this, reportingErrors(this, [this] { Calculate(); }));
        fields_[std::size_t(row.id)] = f;
        label(page, row.labelName, QLatin1String(row.label), row.labelGeometry)->setBuddy(f);
    }

    label(page, "Label11", QStringLiteral("Term of Mortgage in Years"), {190, 114, 144, 15});
    auto* panel = new QFrame(page);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setGeometry(339, 110, 123, 23);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    const struct {
        TermButtonId id;
        const char* caption;
        int left;
    } terms[] = {{TermButtonId::rb15, "15", 4}, {TermButtonId::rb20, "20", 45}, {TermButtonId::rb30, "30", 85}};
    for (const auto& t : terms) {
        auto* rb = new QRadioButton(QLatin1String(t.caption), panel);
        rb->setObjectName(QLatin1String(controlName(t.id)));
        rb->setGeometry(t.left, 3, 35, 17);
        rb->setStatusTip(QStringLiteral("Choose the length of your mortgage in years"));
        rb->setAccessibleName(QStringLiteral("Term of Mortgage in Years: %1").arg(QLatin1String(t.caption)));
        termButtons_[std::size_t(t.id)] = rb;
    }
    termButtons_[std::size_t(TermButtonId::rb30)]->setChecked(true);
    for (QRadioButton* rb : termButtons_) {
        // Only the selected button is a Tab stop; the arrow keys move among them.
        auto tabStops = [this] {
            for (QRadioButton* b : termButtons_)
                b->setFocusPolicy(b->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
        };
        connect(rb, &QRadioButton::toggled, this, reportingErrors(this, [this, tabStops](bool selected) {
            tabStops();
            if (selected)
                Calculate();
        }));
        tabStops();
    }

    auto* bevel = new QFrame(page);
    bevel->setObjectName(QStringLiteral("Bevel1"));
    bevel->setGeometry(15, 232, 624, 9);
    bevel->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    bevel->setContentsMargins(0, 7, 0, 0);

    const char* placeholders[] = {"During the 30 years of your mortgage loan you will pay a total of",
                                  "$XXX,XXX in interest, $XXXXX in taxes and $XXXXXX in insurance",
                                  "premiums, for a total cost of $XXX,XXX."};
    const int tops[] = {249, 267, 284};
    for (int i = 0; i < 3; ++i) {
        auto* l = new QLabel(QLatin1String(placeholders[i]), page);
        l->setObjectName(QLatin1String(controlName(SummaryLabelId(i))));
        l->move(152, tops[i]);
        summaries_[std::size_t(i)] = l; // sized once the first calculation has given it its sentence
    }
    auto* results = new ResultsKey(this, {field(F::edtActualLoan), field(F::edtMonthlyPI), field(F::edtMonthlyPITI)},
                                   {summaries_[0], summaries_[1], summaries_[2]});
    connect(this, &TfrmMain::calculated, results, &ResultsKey::summaryChanged);
    connect(results->action(), &QAction::triggered, this, [this] { AppOnHint(tr(ResultsKey::kStatusTip)); });

    using W = QWidget;
    W::setTabOrder(field(F::edtSalesPrice), field(F::edtDownPayment));
    W::setTabOrder(field(F::edtDownPayment), field(F::edtInterestRate));
    W::setTabOrder(field(F::edtInterestRate), termButtons_[0]);
    W::setTabOrder(termButtons_[0], termButtons_[1]);
    W::setTabOrder(termButtons_[1], termButtons_[2]);
    W::setTabOrder(termButtons_[2], field(F::edtAnnualTaxes));
    W::setTabOrder(field(F::edtAnnualTaxes), field(F::edtAnnualInsurance));
}

void TfrmMain::buildPromotionPage(QWidget* page)
{
    auto* promotion = new PromotionPage(page);
    connect(promotion, &PromotionPage::linkRequested, this, &TfrmMain::openPageLink);
    connect(promotion, &PromotionPage::screenshotClicked, this, &TfrmMain::imgScreenShotClick);
    promotion->show(); // built after its page was shown
}

void TfrmMain::buildStatusBar(QWidget* client)
{
    statusBar_ = new StatusBar(client);
    statusBar_->setObjectName(QStringLiteral("statusBar"));
    QFont link(QStringLiteral("Arial"));
    link.setPixelSize(11);
    link.setUnderline(true);
    statusBar_->addPanel({QLatin1String(kWebPanel), 96, site_address::siteLabel(), Qt::AlignCenter, link, Qt::blue, false,
                          site_address::homePage()});
    statusBar_->addPanel({QLatin1String(kHintPanel), 559, QLatin1String(kHomeHint),
                          Qt::AlignLeft | Qt::AlignVCenter, QFont(), QColor(), true, QString()});
    connect(statusBar_, &StatusBar::mouseMoved, this, &TfrmMain::statusBarMouseMove);
    connect(statusBar_, &StatusBar::panelClicked, this, &TfrmMain::statusBarPanelClick);
    connect(statusBar_, &StatusBar::resized, this, &TfrmMain::statusBarResize);
    // The keyboard's way to the link panel, outside the worksheet's Tab cycle:
    // F6, the usual key to the next part of a window.
    auto* toLink = new QAction(QStringLiteral("Go to the web site link"), this);
    toLink->setObjectName(QStringLiteral("actStatusLink"));
    toLink->setShortcut(QKeySequence(Qt::Key_F6));
    toLink->setShortcutContext(Qt::WindowShortcut);
    addAction(toLink);
    connect(toLink, &QAction::triggered, statusBar_, &StatusBar::focusLink);
    statusBar_->setGeometry(0, kClientHeight - 19, kClientWidth, 19);
}

QAction* TfrmMain::linkItem(QMenu* menu, const char* name, const QString& caption, const char* pictureName)
{
    QAction* a = menu->addAction(picture(pictureName), caption);
    a->setObjectName(QLatin1String(name));
    connect(a, &QAction::triggered, this, [this, a] { GoOnline(a); });
    return a;
}

void TfrmMain::buildMenus()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));

    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("File1"));
    file->addAction(actions_.reset);
    for (const Tool& tool : tools_)
        file->addAction(tool.action);
    file->addSeparator();
    file->addAction(actions_.exit);

    using site_address::Site;
    QMenu* ost = bar->addMenu(QStringLiteral("&Ostrival"));
    ost->setObjectName(QStringLiteral("Internet1"));
    const struct {
        const char* name;
        const char* caption;
        QString url;
    } items[] = {
        {"mnuOstHome", "Ostrival - Numerwise ...", site_address::homePage()},
        {"mnuOstApplicationInformation", "&Information about this Software ...",
         site_address::page(Site::Ostrival, "/quorvel.htm")},
        {"mnuOstSuggestionBox", "&Suggestion Box ...", site_address::page(Site::Ostrival, "/suggest.htm")},
        {"mnuOstSupport", "&Online Support ...", site_address::page(Site::Ostrival, "/faq.htm")},
        {"mnuOstFreeware", "Free Financial Software ...", site_address::page(Site::Ostrival, "/freeware.htm")},
        {nullptr, nullptr, {}},
        {"mnuOstKestrigan", "&Kestrigan - Financial Software Download Site ...",
         site_address::page(Site::Kestrigan, "/index.php")},
        {"mnuOstAmblewick", "&Amblewick - A Wise Borrower's Guide ...",
         site_address::page(Site::Amblewick, "/index.php")},
        {"mnuOstTindrel", "&Tindrel - Online Calculators for YOUR Web Site ...",
         site_address::page(Site::Tindrel, "/index.php")},
        {nullptr, nullptr, {}},
        {"mnuOstBlog", "Ostrival &Blog ...", site_address::page(Site::Ostrival, "/blogsite.htm")},
    };
    for (const auto& item : items) {
        if (!item.name) {
            ost->addSeparator();
            continue;
        }
        links_[linkItem(ost, item.name, QLatin1String(item.caption))] = item.url;
    }
    ost->addSeparator();
    QMenu* mail = ost->addMenu(QStringLiteral("Contact Ostrival by &Email"));
    mail->setObjectName(QStringLiteral("ContactOstrivalbyEmail1"));
    mail->setIcon(picture("mail"));
    using site_address::Mailbox;
    links_[linkItem(mail, "mnuOstMailSuggestions", QStringLiteral("&Send Suggestions"), "mail")] =
        site_address::mailTo(Mailbox::Suggestions);
    links_[linkItem(mail, "mnuOstMailSupport", QStringLiteral("&Request Support"), "mail")] =
        site_address::mailTo(Mailbox::Support);
    ost->addSeparator();
    QMenu* trials = ost->addMenu(QStringLiteral("&Trial Versions of Financial Software"));
    trials->setObjectName(QStringLiteral("mnuInternetDownload"));
    trials->setIcon(picture("download"));
    const struct {
        const char* name;
        const char* caption;
        const char* path;
    } trialItems[] = {
        {"mnuOstTryHulmeth", "&Hulmeth", "/hulmeth.htm"},
        {"mnuOstTryBrisquel", "&Brisquel", "/brisquel.htm"},
        {"mnuOstTryTessaline", "&Tessaline", "/tessaline.htm"},
        {"mnuOstTryOttermane", "&Ottermane", "/ottermane.htm"},
    };
    for (const auto& item : trialItems)
        links_[linkItem(trials, item.name, QLatin1String(item.caption), "download")] = site_address::page(Site::Ostrival, item.path);
    ost->addSeparator();
    ost->addAction(actions_.update);
    links_[statusBar_] = site_address::homePage();

    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("Help1"));
    help->addAction(actions_.help);
    help->addSeparator();
    help->addAction(actions_.about);

    mnuPop_ = new QMenu(this);
    mnuPop_->setObjectName(QStringLiteral("mnuPop"));
    mnuPop_->addAction(actions_.reset);
    mnuPop_->addSeparator();
    mnuPop_->addAction(actions_.about);
    for (const Tool& tool : tools_)
        mnuPop_->addAction(tool.action);
    mnuPop_->addSeparator();
    mnuPop_->addAction(actions_.exit);
}

// ---- the worksheet's view -----------------------------------------------------

double TfrmMain::value(NumericFieldId id) const
{
    return field(id)->value();
}

void TfrmMain::setValue(NumericFieldId id, double value)
{
    field(id)->setValue(value);
}

bool TfrmMain::isSelected(TermButtonId id) const
{
    return termButton(id)->isChecked();
}

void TfrmMain::setText(SummaryLabelId id, const std::string& text)
{
    QLabel* l = summaryLabel(id);
    QString line = QString::fromStdString(text);
    // The lines are English sentences: a right-to-left currency symbol at the
    // start must not make QLabel lay the whole line out right to left.
    if (line.isRightToLeft())
        line.prepend(QChar(0x200E)); // LEFT-TO-RIGHT MARK
    l->setText(line);
    l->adjustSize();
}

// ---- lifecycle ----------------------------------------------------------------

void TfrmMain::SetupWindowShell()
{
    // The taskbar entry, minimise and restore are the window's own here. The
    // repaint fix for controls vanishing on Alt is not needed: Qt repaints them.
    if (IsCompositionEnabled()) {
        ExtendGlassIntoClient(this, QRect(0, 0, 0, 24));
    } else {
        QPalette face = pnlTop_->palette();
        face.setColor(QPalette::Window, palette().color(QPalette::Button));
        pnlTop_->setPalette(face);
    }
}

void TfrmMain::FormCreate()
{
    using F = NumericFieldId;
    SetupWindowShell();

    // The settings file's path and the program folder come resolved.
    programFolder_ = services_.programFolder;

    setWindowTitle(QLatin1String(kCaption));

    // The loader's errors go to the default error box: a value that raises
    // then takes its default and start-up goes on.
    auto defaultErrorBox = [this](const std::exception& error) {
        services_.messages.error(QLatin1String(kApplicationTitle), withFullStop(QString::fromLocal8Bit(error.what())));
    };
    try {
        loaded_ = settings_.load();
        // A file that is there but cannot be read is left as it is and not
        // saved over; the user is told why the worksheet starts afresh.
        // (Once the window is up, so that the message stands over it.)
        if (!loaded_.readable())
            QTimer::singleShot(0, this, [this, problem = QString::fromLocal8Bit(loaded_.problem().c_str())] {
                services_.messages.error(
                    QLatin1String(kApplicationTitle),
                    QStringLiteral("The settings file %1 cannot be read (%2). Quorvel starts from the example "
                                   "worksheet and leaves the file as it is: what you type now is not saved over it.")
                        .arg(QString::fromStdString(settings_.path()), problem));
            });
        values_ = LoadSettings(loaded_, regional_, defaultErrorBox);
    } catch (...) {
        // Whatever else the loader meets (memory running out, say), the
        // program starts, from the default worksheet.
        values_ = WorksheetValues{};
    }
    plan_ = new LoanPlan(loaded_.readable() ? LoadPlan(loaded_) : PlanValues{}, this);

    // From here on the application's handler reports errors: the first
    // recalculation can come with the stored term's button.
    if (auto* app = qobject_cast<QuorvelApplication*>(QCoreApplication::instance())) {
        app->setErrorHandler([this](QObject* sender, std::exception_ptr error) { AppOnException(sender, error); });
        connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive)
                ApplicationActivate();
        });
    }

    try {
        setValue(F::edtSalesPrice, values_.SalesPrice);
        setValue(F::edtDownPayment, values_.DownPayment);
        setValue(F::edtActualLoan, values_.ActualLoan);
        setValue(F::edtInterestRate, values_.InterestRate);
        setValue(F::edtAnnualTaxes, values_.AnnualTaxes);
        setValue(F::edtAnnualInsurance, values_.AnnualInsurance);
        setValue(F::edtMonthlyPI, values_.MonthlyPI);
        setValue(F::edtMonthlyPITI, values_.MonthlyPITI);
        termButton(termButtonFor(values_.Term))->setChecked(true); // recalculates when this changes the selection
    } catch (const std::exception& error) {
        defaultErrorBox(error);
    }

    hints_ = new HintTracker(this);
    connect(hints_, &HintTracker::hintChanged, this, &TfrmMain::AppOnHint);

    services_.help.setHelpFile(programFolder_ + QStringLiteral("quorvel.qch"));

    runReportingErrors(this, [this] { Calculate(); });
    // Each summary line fits its sentence, or the placeholder where the
    // calculation failed: laid out once, not first for the placeholder.
    for (QLabel* l : summaries_)
        l->adjustSize();

    if (!values_.Run) {
        services_.help.displayTopic();
        services_.help.displayContext(kFirstRunContext);
        // The help came up before the main window was shown: it is what the
        // user reads first, in front.
        whenFirstExposed(this, [this] { services_.help.bringToFront(); });
    }
    shownAtStart_ = values_;
    values_.Run = true;

    // Centred on the screen, with the whole sales price selected.
    adjustSize();
    placeByFrame(this, centredOnScreen());
    if (!onWayland())
        keepNormalState(this);
    field(F::edtSalesPrice)->setFocus(Qt::OtherFocusReason);
}

void TfrmMain::Calculate()
{
    ::Calculate(*this, values_, regional_);
    emit calculated();
}

void TfrmMain::btnResetClick()
{
    using F = NumericFieldId;
    nbkMain_->setCurrentIndex(0);
    setValue(F::edtSalesPrice, 100000);
    setValue(F::edtDownPayment, 20000);
    setValue(F::edtInterestRate, 6);
    termButton(TermButtonId::rb30)->setChecked(true);
    setValue(F::edtAnnualTaxes, 500);
    setValue(F::edtAnnualInsurance, 500);
    field(F::edtSalesPrice)->setFocus(Qt::OtherFocusReason);
    Calculate();
    // The tool windows' own loan values give way to the worksheet's, in the
    // windows open now and in those opened later this run.
    toolsReset_ = true;
    // An appraised value is one of those loan values: the home is worth its price again.
    plan_->setAppraisedValue(std::nullopt);
    for (const Tool& tool : tools_)
        if (tool.window)
            tool.window->followWorksheetAgain();
}

void TfrmMain::AppOnException(QObject*, std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const MathError&) {
        services_.messages.information(QLatin1String(kMathErrorText));
        setValue(NumericFieldId::edtSalesPrice, 100000);
        setValue(NumericFieldId::edtInterestRate, 6);
        termButton(TermButtonId::rb30)->setChecked(true);
        field(NumericFieldId::edtSalesPrice)->setFocus(Qt::OtherFocusReason);
    } catch (...) {
        services_.messages.information(unidentifiedErrorText());
    }
}

void TfrmMain::AppOnHint(const QString& hint)
{
    statusBar_->setPanelText(1, longHint(hint));
}

void TfrmMain::ApplicationActivate()
{
    QWidget* modal = QApplication::activeModalWidget();
    (modal ? modal : this)->raise();
}

void TfrmMain::closeEvent(QCloseEvent* event)
{
    FormClose();
    event->accept();
}

void TfrmMain::FormClose()
{
    closing_ = true;
    services_.help.closeAll();
    for (const Tool& tool : tools_)
        if (tool.window)
            tool.window->close();
    if (sessionEnding_) {
        saveAtSessionEnd();
        return;
    }
    // A refused save is reported, and the window closes all the same: a
    // window that can never be closed would trap the user.
    runReportingErrors(this, [this] { SaveValuesAtExit(); });
}

void TfrmMain::saveAtSessionEnd()
{
    try {
        SaveValuesAtExit();
        sessionEndFailure_.clear();
    } catch (const ProfileWriteError& error) {
        sessionEndFailure_ = QString::fromLocal8Bit(error.what()) + QStringLiteral(": ")
                             + QString::fromLocal8Bit(error.reason().c_str());
    } catch (const std::exception& error) {
        sessionEndFailure_ = QString::fromLocal8Bit(error.what());
    } catch (...) {
        sessionEndFailure_ = QStringLiteral("the worksheet could not be saved");
    }
}

QString TfrmMain::endSession()
{
    sessionEnding_ = true;
    // A save in progress elsewhere is waited for briefly: the session's end
    // gives the program little time.
    settings_.setLockPatience(std::chrono::milliseconds(300));
    // A close already under way (File > Exit whose failed save's message box
    // waits, say) is not started again: its save is made here, as this end's
    // own, and its failure reported as this end's.
    if (closing_)
        saveAtSessionEnd();
    else
        close();
    return sessionEndFailure_;
}

void TfrmMain::SaveValuesAtExit()
{
    // Each tool window built says what of it to save, and the same as this run
    // read them: a value this window did not change keeps what another window
    // saved meanwhile. One never opened saves nothing.
    std::vector<ProfileEntry> more;
    std::vector<ProfileEntry> asRead;
    for (const Tool& tool : tools_)
        if (tool.window) {
            const std::vector<ProfileEntry> entries = tool.window->entriesToSave(loaded_);
            more.insert(more.end(), entries.begin(), entries.end());
            const std::vector<ProfileEntry> read = tool.window->entriesAsRead(loaded_);
            asRead.insert(asRead.end(), read.begin(), read.end());
        }
    // The plan as set here: nothing when no window changed it.
    const std::vector<ProfileEntry> plan = PlanEntries(loaded_, plan_->values());
    more.insert(more.end(), plan.begin(), plan.end());
    ::SaveValuesAtExit(settings_, values_, regional_, more, shownAtStart_, asRead);
}

void TfrmMain::contextMenuEvent(QContextMenuEvent* event)
{
    mnuPop_->popup(event->globalPos());
}

void TfrmMain::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LocaleChange) {
        regional_ = services_.regional.current();
        for (const Tool& tool : tools_)
            if (tool.window)
                tool.window->showWorksheet(values_, regional_);
    }
    QMainWindow::changeEvent(event);
}

void TfrmMain::showHelpContents()
{
    services_.help.displayTopic();
    services_.help.displayTopic();
}

// ---- links and the status bar ----------------------------------------------

void TfrmMain::GoOnline(QObject* sender)
{
    const auto url = links_.constFind(sender);
    if (url == links_.cend())
        return;
    UrlOnline_.setUrl(*url);
    UrlOnline_.open();
}

void TfrmMain::imgScreenShotClick()
{
    UrlOnline_.setUrl(site_address::screenshotPage());
    UrlOnline_.open();
}

void TfrmMain::openPageLink(const QString& link)
{
    if (!link.contains(QLatin1String("://")) && !link.contains(QLatin1String("mailto:")))
        return;
    // The page's own links ignore the desktop's answer: no beep.
    services_.urls.launch(QUrl(link, QUrl::TolerantMode), {});
}

void TfrmMain::statusBarMouseMove(int x)
{
    const int w = statusBar_->panel(0).width;
    statusBar_->setCursor(x < w - 5 ? Qt::PointingHandCursor : Qt::ArrowCursor);
    statusBar_->setPanelText(1, x > w ? QLatin1String(kHomeHint) : QStringLiteral("Click to visit Ostrival"));
}

void TfrmMain::statusBarPanelClick(int index)
{
    if (statusBar_->panel(index).name != QLatin1String(kWebPanel))
        return;
    try {
        GoOnline(statusBar_);
    } catch (...) {
        // a failure to open the home page from here is not reported
    }
}

void TfrmMain::statusBarResize()
{
    if (statusBar_->panelCount() > 1)
        statusBar_->setPanelWidth(1, statusBar_->width() - statusBar_->panel(0).width - 2);
}

const TfrmMain::Tool* TfrmMain::findTool(std::string_view id) const
{
    for (const Tool& tool : tools_)
        if (tool.entry->id == id)
            return &tool;
    return nullptr;
}

QAction* TfrmMain::toolAction(std::string_view id) const
{
    const Tool* tool = findTool(id);
    return tool ? tool->action : nullptr;
}

ToolWindow* TfrmMain::toolWindow(std::string_view id) const
{
    const Tool* tool = findTool(id);
    return tool ? tool->window : nullptr;
}

void TfrmMain::showTool(std::string_view id)
{
    for (Tool& tool : tools_)
        if (tool.entry->id == id)
            showTool(tool);
}

void TfrmMain::showTool(Tool& tool)
{
    if (!tool.window) {
        std::vector<std::string> unread; // the keys of saved values that did not read
        ToolWindow* window =
            tool.entry->open({loaded_, services_.fieldSeparators, services_.beeper, this, unread, *plan_});
        tool.window = window;
        window->showWorksheet(values_, regional_);
        window->usePlan(*plan_);
        if (toolsReset_)
            window->followWorksheetAgain();
        window->noteUnread(unread);
        connect(this, &TfrmMain::calculated, window, [this, window] { window->showWorksheet(values_, regional_); });
        connect(window, &ReportWindow::helpRequested, this,
                [this, context = tool.entry->helpContext] { services_.help.displayContext(context); });
        connect(window, &ToolWindow::worksheetChosen, this,
                reportingErrors(this, [this](const WorksheetValues& inputs) {
                    useWorksheetInputs(inputs);
                    // The worksheet that changed comes forward, to be seen.
                    raise();
                    activateWindow();
                }));
        returnKeyboardOnClose(window, this);
        window->placeOver(this);
    }
    ToolWindow* window = tool.window;
    // A window the user minimised comes back as it was before.
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

void TfrmMain::useWorksheetInputs(const WorksheetValues& inputs)
{
    // As if typed into the fields and left: the worksheet works itself out.
    using F = NumericFieldId;
    setValue(F::edtSalesPrice, inputs.SalesPrice);
    setValue(F::edtDownPayment, inputs.DownPayment);
    setValue(F::edtInterestRate, inputs.InterestRate);
    setValue(F::edtAnnualTaxes, inputs.AnnualTaxes);
    setValue(F::edtAnnualInsurance, inputs.AnnualInsurance);
    // Choosing another term works the worksheet out; the same term does not.
    QRadioButton* term = termButton(termButtonFor(inputs.Term));
    if (term->isChecked())
        Calculate();
    else
        term->setChecked(true);
}

void TfrmMain::ShowAbout()
{
    const QRect outer = frameGeometry();
    repaint();
    auto* about = new TfrmAbout(*this, services_.urls, services_.beeper);
    about->setAttribute(Qt::WA_DeleteOnClose);
    about->setWindowModality(Qt::ApplicationModal);
    // The final placement, from both outer rectangles, unclamped.
    placeByFrame(about, [outer](const QSize& own) {
        return QPoint(outer.left() + (outer.width() - own.width()) / 2,
                      outer.top() + (outer.height() - own.height()) / 2);
    });
    about->show();
}
