#include "Main.h"

#include "AppStyle.h"
#include "Beeper.h"
#include "FramePlacement.h"
#include "HelpSystem.h"
#include "HintTracker.h"
#include "LinkSettings.h"
#include "MathError.h"
#include "MessagePresenter.h"
#include "Notebook.h"
#include "NumericField.h"
#include "QuorvelApplication.h"
#include "RegionalSettingsReader.h"
#include "RichTextLabel.h"
#include "StatusBar.h"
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
#include <QLayout>

namespace {

constexpr const char* kCaption = "Quorvel, 4.0     Ostrival : Numerwise!";
constexpr const char* kHomeHint = "Ostrival - Numerwise!";
constexpr const char* kWebPanel = "WebPanel";
constexpr const char* kHintPanel = "HintPanel";
constexpr int kFirstRunContext = 10000;

const char* const kMathErrorText = "Valid results cannot be calculated using\n\rthe variables you have entered."
                                   "\n\r\n\rPlease try again with reasonable values.";

QString unidentifiedErrorText()
{
    return QStringLiteral("An unidentified error has occurred.\r\n\r\nIf you wish contact Ostrival Software    "
                          "\r\n\r\nat:  ")
           + QLatin1String(link_settings::SupportAddress);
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
    QIcon icon;
    for (const int size : {16, 20})
        icon.addFile(QStringLiteral(":/pictures/%1-%2.png").arg(QLatin1String(name)).arg(size), QSize(size, size));
    return icon;
}

QLabel* label(QWidget* parent, const char* name, const QString& caption, QRect geometry)
{
    auto* l = new QLabel(caption, parent);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(geometry);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

// The update page never carries the referral suffix.
QString updatePage()
{
    return QStringLiteral("http://%1/updates/QRVL4000.htm").arg(QLatin1String(link_settings::SiteBase));
}

QString siteLabel()
{
    QString host = QLatin1String(link_settings::SiteBase);
    if (host.startsWith(QLatin1String("www.")))
        host.remove(0, 4);
    return host;
}

} // namespace

TfrmMain::TfrmMain(const MainServices& services, QWidget* parent)
    : QMainWindow(parent),
      services_(services),
      regional_(services.regional.current()),
      UrlOnline_(services.urls, services.beeper)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setWindowIcon(QuorvelApplication::programIcon());

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setFixedSize(kClientWidth, kClientHeight);
    setCentralWidget(client);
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
    layout()->setSizeConstraint(QLayout::SetFixedSize);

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

QToolButton* TfrmMain::toolButton(QWidget* parent, const char* name, int left, const char* pictureName,
                                  const QString& hint)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(left, 3, 26, 26);
    b->setIcon(picture(pictureName));
    b->setIconSize(QSize(20, 20));
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setStatusTip(longHint(hint));
    b->setAccessibleName(longHint(hint).trimmed().remove(QLatin1String(" ...")));
    return b;
}

void TfrmMain::buildToolbar(QWidget* client)
{
    pnlTop_ = new QFrame(client);
    pnlTop_->setObjectName(QStringLiteral("pnlTop"));
    pnlTop_->setGeometry(0, 0, kClientWidth, 32);
    pnlTop_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    pnlTop_->setAutoFillBackground(true);

    connect(toolButton(pnlTop_, "btnReset", 3, "reset", "Reset| Reset Default Values ..."), &QToolButton::clicked,
            this, &TfrmMain::btnResetClick);
    QToolButton* update = toolButton(pnlTop_, "btnUpdate", 29, "update", " Check for New Version ...");
    connect(update, &QToolButton::clicked, this, [this, update] { GoOnline(update); });
    links_[update] = updatePage();
    connect(toolButton(pnlTop_, "btnHelp", 55, "help", " Help ..."), &QToolButton::clicked, this,
            &TfrmMain::showHelpContents);
    connect(toolButton(pnlTop_, "btnAbout", 81, "about", " About ..."), &QToolButton::clicked, this,
            &TfrmMain::ShowAbout);
    connect(toolButton(pnlTop_, "btnExit", 625, "exit", " Exit"), &QToolButton::clicked, this, &QWidget::close);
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
        connect(f, &NumericField::leave, this, &TfrmMain::Calculate);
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
        connect(rb, &QRadioButton::toggled, this, [this, tabStops](bool selected) {
            tabStops();
            if (selected)
                Calculate();
        });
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
        l->adjustSize();
        summaries_[std::size_t(i)] = l;
    }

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
    auto* panel = new QFrame(page);
    panel->setObjectName(QStringLiteral("pnlTessaline"));
    panel->setGeometry(3, 3, 647, 300);
    panel->setFrameStyle(QFrame::NoFrame);
    panel->setAutoFillBackground(true);
    QPalette white = panel->palette();
    white.setColor(QPalette::Window, Qt::white);
    panel->setPalette(white);
    panel->setFocusPolicy(Qt::ClickFocus);

    const QString link = QStringLiteral("http://%1/tessaline.htm?ref=Quorvel3").arg(QLatin1String(link_settings::SiteBase));
    struct Text {
        const char* name;
        QRect geometry;
        QString html;
    };
    const Text texts[] = {
        {"lblTessalineTitle", {10, 12, 207, 20}, QStringLiteral("<p><b>Tessaline: every payment, laid out</b></p>")},
        {"lblTessalineBody", {10, 40, 368, 177},
         QStringLiteral("<p><font size=2>Quorvel tells you what a mortgage costs each month. Tessaline, from the "
                        "same makers, shows how that cost unfolds over the years: a full amortization schedule, "
                        "payment by payment, with the interest and the principal of each one.</font></p>"
                        "<p><font size=2>See what extra payments would save you in months and in interest, and "
                        "compare two loans side by side <i>before</i> you sign.</font></p>"
                        "<p><font size=2>A trial version is available from <a href=\"%1\">our web site</a>."
                        "</font></p>")
             .arg(link)},
        {"lblTessalineFeatures", {10, 219, 629, 76},
         QStringLiteral("<p><font size=2><b>Amortization schedules</b> &middot; <b>Extra and lump-sum payments</b> "
                        "&middot; <b>Loan comparison</b> &middot; <b>Printable reports</b><br>"
                        "<a href=\"%1\">Learn more about Tessaline ...</a></font></p>")
             .arg(link)},
    };
    for (const Text& t : texts) {
        auto* l = new RichTextLabel(panel);
        l->setObjectName(QLatin1String(t.name));
        l->setGeometry(t.geometry);
        l->setHtml(t.html);
        connect(l, &RichTextLabel::linkPressed, this, &TfrmMain::openPageLink);
    }

    auto* screenshot = new QLabel(panel);
    screenshot->setObjectName(QStringLiteral("imgScreenShot"));
    screenshot->setGeometry(383, 12, 250, 181);
    screenshot->setPixmap(QPixmap(QStringLiteral(":/pictures/tessaline.png")));
    screenshot->setCursor(Qt::PointingHandCursor);
    screenshot->setToolTip(QStringLiteral("Click to go online and learn more about Tessaline"));
    screenshot->setToolTipDuration(AppStyle::kHintHidePause);
    screenshot->setStatusTip(QStringLiteral("Click to go online and learn more about Tessaline"));
    screenshot->installEventFilter(this);
    panel->show(); // built after its page was shown
}

void TfrmMain::buildStatusBar(QWidget* client)
{
    statusBar_ = new StatusBar(client);
    statusBar_->setObjectName(QStringLiteral("statusBar"));
    QFont link(QStringLiteral("Arial"));
    link.setPixelSize(11);
    link.setUnderline(true);
    statusBar_->addPanel({QLatin1String(kWebPanel), 96, siteLabel(), Qt::AlignCenter, link, Qt::blue, false});
    statusBar_->addPanel({QLatin1String(kHintPanel), 559, QLatin1String(kHomeHint),
                          Qt::AlignLeft | Qt::AlignVCenter, QFont(), QColor(), true});
    connect(statusBar_, &StatusBar::mouseMoved, this, &TfrmMain::statusBarMouseMove);
    connect(statusBar_, &StatusBar::panelClicked, this, &TfrmMain::statusBarPanelClick);
    connect(statusBar_, &StatusBar::resized, this, &TfrmMain::statusBarResize);
    statusBar_->setGeometry(0, kClientHeight - 19, kClientWidth, 19);
}

QAction* TfrmMain::menuItem(QMenu* menu, const char* name, const QString& caption, const char* pictureName)
{
    QAction* a = menu->addAction(caption);
    a->setObjectName(QLatin1String(name));
    if (pictureName)
        a->setIcon(picture(pictureName));
    return a;
}

QAction* TfrmMain::linkItem(QMenu* menu, const char* name, const QString& caption)
{
    QAction* a = menuItem(menu, name, caption);
    connect(a, &QAction::triggered, this, [this, a] { GoOnline(a); });
    return a;
}

void TfrmMain::buildMenus()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));

    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("File1"));
    connect(menuItem(file, "mnuFileReset", QStringLiteral("&Reset"), "reset"), &QAction::triggered, this,
            &TfrmMain::btnResetClick);
    file->addSeparator();
    connect(menuItem(file, "mnuFileExit", QStringLiteral("E&xit"), "exit"), &QAction::triggered, this,
            &QWidget::close);

    const QString site = QLatin1String(link_settings::SiteBase);
    const QString suffix = QStringLiteral("?ref=QRVL4000");
    auto page = [&](const QString& host, const char* path) { return host + QLatin1String(path) + suffix; };
    QMenu* ost = bar->addMenu(QStringLiteral("&Ostrival"));
    ost->setObjectName(QStringLiteral("Internet1"));
    const struct {
        const char* name;
        const char* caption;
        QString url;
    } items[] = {
        {"mnuOstHome", "Ostrival - Numerwise ...", page(site, "/index.php")},
        {"mnuOstApplicationInformation", "&Information about this Software ...", page(site, "/quorvel.htm")},
        {"mnuOstSuggestionBox", "&Suggestion Box ...", page(site, "/suggest.htm")},
        {"mnuOstSupport", "&Online Support ...", page(site, "/faq.htm")},
        {"mnuOstFreeware", "Free Financial Software ...", page(site, "/freeware.htm")},
        {nullptr, nullptr, {}},
        {"mnuOstKestrigan", "&Kestrigan - Financial Software Download Site ...",
         page(QLatin1String(link_settings::KestriganHost), "/index.php")},
        {"mnuOstAmblewick", "&Amblewick - A Wise Borrower's Guide ...",
         page(QLatin1String(link_settings::AmblewickHost), "/index.php")},
        {"mnuOstTindrel", "&Tindrel - Online Calculators for YOUR Web Site ...",
         page(QLatin1String(link_settings::TindrelHost), "/index.php")},
        {nullptr, nullptr, {}},
        {"mnuOstBlog", "Ostrival &Blog ...", page(site, "/blogsite.htm")},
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
    links_[linkItem(mail, "mnuOstMailSuggestions", QStringLiteral("&Send Suggestions"))] =
        QStringLiteral("mailto:") + QLatin1String(link_settings::SuggestionsAddress);
    links_[linkItem(mail, "mnuOstMailSupport", QStringLiteral("&Request Support"))] =
        QStringLiteral("mailto:") + QLatin1String(link_settings::SupportAddress);
    ost->addSeparator();
    QMenu* trials = ost->addMenu(QStringLiteral("&Trial Versions of Financial Software"));
    trials->setObjectName(QStringLiteral("mnuInternetDownload"));
    links_[linkItem(trials, "mnuOstTryHulmeth", QStringLiteral("&Hulmeth"))] = page(site, "/hulmeth.htm");
    links_[linkItem(trials, "mnuOstTryBrisquel", QStringLiteral("&Brisquel"))] = page(site, "/brisquel.htm");
    links_[linkItem(trials, "mnuOstTryTessaline", QStringLiteral("&Tessaline"))] = page(site, "/tessaline.htm");
    links_[linkItem(trials, "mnuOstTryOttermane", QStringLiteral("&Ottermane"))] = page(site, "/ottermane.htm");
    ost->addSeparator();
    links_[linkItem(ost, "mnuInternetUpdate", QStringLiteral("Check for a &New Version of this Software ..."))] =
        updatePage();
    links_[statusBar_] = page(site, "/index.php");

    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("Help1"));
    QAction* contents = menuItem(help, "Contents1", QStringLiteral("&Contents"), "help");
    contents->setShortcut(Qt::Key_F1);
    contents->setShortcutContext(Qt::WindowShortcut);
    connect(contents, &QAction::triggered, this, &TfrmMain::showHelpContents);
    help->addSeparator();
    connect(menuItem(help, "About1", QStringLiteral("&About..."), "about"), &QAction::triggered, this,
            &TfrmMain::ShowAbout);

    mnuPop_ = new QMenu(this);
    mnuPop_->setObjectName(QStringLiteral("mnuPop"));
    connect(menuItem(mnuPop_, "mnuPopReset", QStringLiteral("&Reset"), "reset"), &QAction::triggered, this,
            &TfrmMain::btnResetClick);
    mnuPop_->addSeparator();
    connect(menuItem(mnuPop_, "mnuPopAbout", QStringLiteral("&About..."), "about"), &QAction::triggered, this,
            &TfrmMain::ShowAbout);
    mnuPop_->addSeparator();
    connect(menuItem(mnuPop_, "mnuPopExit", QStringLiteral("E&xit"), "exit"), &QAction::triggered, this,
            &QWidget::close);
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
    l->setText(QString::fromStdString(text));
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
    ReferralSuffix_ = QStringLiteral("?ref=QRVL4000");

    setWindowTitle(QLatin1String(kCaption));

    // Until the error handler is hooked, errors go to the default error box;
    // a value that raises then takes its default and start-up goes on.
    auto defaultErrorBox = [this](const std::exception& error) {
        services_.messages.error(QLatin1String(kApplicationTitle), withFullStop(QString::fromLocal8Bit(error.what())));
    };
    const ProfileFile settings(services_.settingsFile);
    values_ = LoadSettings(settings, regional_, defaultErrorBox);

    try {
        setValue(F::edtSalesPrice, values_.SalesPrice);
        setValue(F::edtDownPayment, values_.DownPayment);
        setValue(F::edtActualLoan, values_.ActualLoan);
        setValue(F::edtInterestRate, values_.InterestRate);
        setValue(F::edtAnnualTaxes, values_.AnnualTaxes);
        setValue(F::edtAnnualInsurance, values_.AnnualInsurance);
        setValue(F::edtMonthlyPI, values_.MonthlyPI);
        setValue(F::edtMonthlyPITI, values_.MonthlyPITI);
        const TermButtonId term = values_.Term == 15   ? TermButtonId::rb15
                                  : values_.Term == 20 ? TermButtonId::rb20
                                                       : TermButtonId::rb30;
        termButton(term)->setChecked(true); // recalculates when this changes the selection
    } catch (const std::exception& error) {
        defaultErrorBox(error);
    }

    if (auto* app = qobject_cast<QuorvelApplication*>(QCoreApplication::instance())) {
        app->setErrorHandler([this](QObject* sender, std::exception_ptr error) { AppOnException(sender, error); });
        connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive)
                ApplicationActivate();
        });
    }
    hints_ = new HintTracker(this);
    connect(hints_, &HintTracker::hintChanged, this, &TfrmMain::AppOnHint);

    services_.help.setHelpFile(programFolder_ + QStringLiteral("quorvel.qch"));

    runReportingErrors(this, [this] { Calculate(); });

    if (!values_.Run) {
        services_.help.displayTopic();
        services_.help.displayContext(kFirstRunContext);
        // The help came up first; the worksheet is what the user types into.
        QTimer::singleShot(0, this, [this] {
            raise();
            activateWindow();
        });
    }
    values_.Run = true;

    // Centred on the screen, with the whole sales price selected.
    adjustSize();
    placeByFrame(this, centredOnScreen());
    keepNormalState(this);
    field(F::edtSalesPrice)->setFocus(Qt::OtherFocusReason);
}

void TfrmMain::Calculate()
{
    ::Calculate(*this, values_, regional_);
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
    services_.help.closeAll();
    // A refused save is reported, and the window closes all the same: a
    // window that can never be closed would trap the user.
    runReportingErrors(this, [this] { SaveValuesAtExit(); });
}

void TfrmMain::SaveValuesAtExit()
{
    ProfileFile settings(services_.settingsFile);
    ::SaveValuesAtExit(settings, values_, regional_);
}

void TfrmMain::contextMenuEvent(QContextMenuEvent* event)
{
    mnuPop_->popup(event->globalPos());
}

void TfrmMain::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LocaleChange)
        regional_ = services_.regional.current();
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
    UrlOnline_.setUrl(QStringLiteral("http://%1/tessaline.htm").arg(QLatin1String(link_settings::SiteBase))
                      + ReferralSuffix_ + QStringLiteral("glink"));
    UrlOnline_.open();
}

void TfrmMain::openPageLink(const QString& link)
{
    if (!link.contains(QLatin1String("://")) && !link.contains(QLatin1String("mailto:")))
        return;
    LinkOpener opener(services_.urls, services_.beeper);
    opener.setUrl(link);
    opener.open();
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

bool TfrmMain::eventFilter(QObject* watched, QEvent* event)
{
    if (watched->objectName() == QLatin1String("imgScreenShot") && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton
        && static_cast<QWidget*>(watched)->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
        imgScreenShotClick();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TfrmMain::ShowAbout()
{
    const QRect outer = frameGeometry();
    repaint();
    auto* about = new TfrmAbout(*this, services_.urls, services_.beeper, ReferralSuffix_);
    about->setAttribute(Qt::WA_DeleteOnClose);
    about->setWindowModality(Qt::ApplicationModal);
    // The final placement, from both outer rectangles, unclamped.
    placeByFrame(about, [outer](const QSize& own) {
        return QPoint(outer.left() + (outer.width() - own.width()) / 2,
                      outer.top() + (outer.height() - own.height()) / 2);
    });
    about->show();
}
