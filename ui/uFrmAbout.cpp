#include "uFrmAbout.h"

#include "AppStyle.h"
#include "BevelPanel.h"
#include "ClickablePicture.h"
#include "FramePlacement.h"
#include "QuorvelVersion.h"
#include "SiteAddress.h"
#include "uVistaFuncs.h"

#include <QFrame>
#include <QIcon>
#include <QPixmap>
#include <QLabel>
#include <QPushButton>

namespace {

QLabel* textLabel(QWidget* parent, const char* name, const QString& text, QPoint at)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->move(at);
    l->adjustSize();
    return l;
}

} // namespace

TfrmAbout::TfrmAbout(QWidget& main, UrlLauncher& urls, Beeper& beeper)
    : QDialog(&main, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      urlHome_(urls, beeper)
{
    setObjectName(QStringLiteral("frmAbout"));
    setFixedSize(455, 234);
    setWindowTitle(QStringLiteral(" About Quorvel, " QUORVEL_VERSION));

    auto* panel = new BevelPanel(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setGeometry(8, 9, 439, 75);
    panel->setAutoFillBackground(true);
    QPalette white = panel->palette();
    white.setColor(QPalette::Window, Qt::white);
    panel->setPalette(white);

    imgLogo_ = picture("imgLogo", {9, 8, 420, 60}, "logo.png", panel);
    imgLogo_->setToolTip(QStringLiteral("Click to visit our web site ..."));
    imgLogo_->setToolTipDuration(AppStyle::kHintHidePause);
    imgLogo_->setCursor(Qt::PointingHandCursor);
    imgLogo_->setAccessibleName(QStringLiteral("Ostrival Software"));

    auto* iconFrame = new QFrame(this);
    iconFrame->setObjectName(QStringLiteral("Bevel1"));
    iconFrame->setGeometry(16, 95, 36, 36);
    iconFrame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    imgIcon_ = picture("imgIcon", {18, 97, 32, 32}, "quorvel-32.png", this);
    imgIcon_->setAccessibleName(QStringLiteral("Quorvel"));

    textLabel(this, "lblTitle", QStringLiteral("Quorvel"), {59, 92});
    textLabel(this, "lblVersion", QStringLiteral("Version " QUORVEL_VERSION), {59, 106});
    textLabel(this, "lblCompileDate", QStringLiteral("Compiled May 25, 2007"), {59, 120});

    auto* line = new QFrame(this);
    line->setObjectName(QStringLiteral("Bevel2"));
    line->setGeometry(8, 141, 439, 2);
    line->setFrameStyle(QFrame::HLine | QFrame::Sunken);

    textLabel(this, "lblCopyright", QStringLiteral("Copyright \u00a9 2007 Ostrival Software"), {16, 147});
    textLabel(this, "lblRights", QStringLiteral("All rights reserved."), {16, 163});
    auto* notice = textLabel(this, "Label1",
                             QStringLiteral("Figures are estimates; the terms your lender offers are binding."),
                             {16, 178});
    notice->resize(370, 15);

    auto* ok = new QPushButton(QIcon(QStringLiteral(":/pictures/ok-16.png")), QStringLiteral(" &OK"), this);
    ok->setObjectName(QStringLiteral("btnClose"));
    ok->setAccessibleName(QStringLiteral("OK")); // read without the caption's leading blank
    ok->setGeometry(370, 199, 76, 25);
    ok->setStatusTip(QStringLiteral("Close About Window"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    CenterForm(this, &main);
    keepNormalState(this);
}

ClickablePicture* TfrmAbout::picture(const char* name, QRect geometry, const char* file, QWidget* parent)
{
    auto* p = new ClickablePicture(QStringLiteral(":/pictures/%1").arg(QLatin1String(file)), parent);
    p->setObjectName(QLatin1String(name));
    p->setGeometry(geometry);
    connect(p, &ClickablePicture::clicked, this, [this, p] { GoOnlineAbout(p); });
    return p;
}

void TfrmAbout::GoOnlineAbout(QObject* sender)
{
    if (sender == imgLogo_ || sender == imgIcon_)
        urlHome_.setUrl(site_address::aboutPage());
    urlHome_.open();
}
