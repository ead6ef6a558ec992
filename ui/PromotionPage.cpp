#include "PromotionPage.h"

#include "AppStyle.h"
#include "ClickablePicture.h"
#include "RichTextLabel.h"
#include "SiteAddress.h"

PromotionPage::PromotionPage(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("pnlTessaline"));
    setGeometry(3, 3, 647, 300);
    setFrameStyle(QFrame::NoFrame);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setFocusPolicy(Qt::ClickFocus);

    const QString link = site_address::promotionTextPage();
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
        auto* l = new RichTextLabel(this);
        l->setObjectName(QLatin1String(t.name));
        l->setGeometry(t.geometry);
        l->setHtml(t.html);
        connect(l, &RichTextLabel::linkPressed, this, &PromotionPage::linkRequested);
    }

    auto* screenshot = new ClickablePicture(QStringLiteral(":/pictures/tessaline.png"), this);
    screenshot->setObjectName(QStringLiteral("imgScreenShot"));
    screenshot->setGeometry(383, 12, 250, 181);
    screenshot->setCursor(Qt::PointingHandCursor);
    screenshot->setToolTip(QStringLiteral("Click to go online and learn more about Tessaline"));
    screenshot->setToolTipDuration(AppStyle::kHintHidePause);
    screenshot->setStatusTip(QStringLiteral("Click to go online and learn more about Tessaline"));
    connect(screenshot, &ClickablePicture::clicked, this, &PromotionPage::screenshotClicked);
}
