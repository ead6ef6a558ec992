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
        {"lblTessalineTitle", {10, 12, 207, 20}, QStringLiteral("<p><b>Tessaline: beyond the offer</b></p>")},
        {"lblTessalineBody", {10, 40, 368, 177},
         QStringLiteral("<p><font size=2>Quorvel works out your loan to the cent and compares the offers you hold. "
                        "Tessaline, from the same makers, goes on from there: it tells you when a refinance "
                        "pays for itself, follows an adjustable-rate loan through every rate change, and weighs "
                        "renting against buying.</font></p>"
                        "<p><font size=2>Keep each plan in a file of its own and come back to it when rates move, "
                        "<i>before</i> you sign again.</font></p>"
                        "<p><font size=2>A trial version is available from <a href=\"%1\">our web site</a>."
                        "</font></p>")
             .arg(link)},
        {"lblTessalineFeatures", {10, 219, 629, 76},
         QStringLiteral("<p><font size=2><b>Refinance break-even</b> &middot; <b>Adjustable-rate loans</b> "
                        "&middot; <b>Rent or buy</b> &middot; <b>Saved plans</b><br>"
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
