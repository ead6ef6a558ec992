#include "SiteAddress.h"

#include "LinkSettings.h"
#include "QuorvelVersion.h"

namespace site_address {

namespace {

QString host(Site site)
{
    switch (site) {
    case Site::Kestrigan: return QLatin1String(link_settings::KestriganHost);
    case Site::Amblewick: return QLatin1String(link_settings::AmblewickHost);
    case Site::Tindrel: return QLatin1String(link_settings::TindrelHost);
    case Site::Ostrival: break;
    }
    return QLatin1String(link_settings::SiteBase);
}

QString withScheme(const char* path)
{
    return QLatin1String("http://") + host(Site::Ostrival) + QLatin1String(path);
}

} // namespace

QString referralSuffix()
{
    return QStringLiteral("?ref=" QUORVEL_PRODUCT_CODE);
}

QString page(Site site, const char* path)
{
    return host(site) + QLatin1String(path) + referralSuffix();
}

QString homePage()
{
    return page(Site::Ostrival, "/index.php");
}

QString productPage()
{
    return QLatin1String(link_settings::ProductPage);
}

QString supportPage()
{
    return QLatin1String(link_settings::SupportPage);
}

QString updatePage()
{
    return withScheme("/updates/" QUORVEL_PRODUCT_CODE ".htm");
}

QString screenshotPage()
{
    return withScheme("/tessaline.htm") + referralSuffix() + QLatin1String("glink");
}

QString promotionTextPage()
{
    return withScheme("/tessaline.htm?ref=Quorvel3");
}

QString aboutPage()
{
    return withScheme("/") + referralSuffix();
}

QString mailAddress(Mailbox mailbox)
{
    return QLatin1String(mailbox == Mailbox::Suggestions ? link_settings::SuggestionsAddress
                                                         : link_settings::SupportAddress);
}

QString mailTo(Mailbox mailbox)
{
    return QLatin1String("mailto:") + mailAddress(mailbox);
}

QString siteLabel()
{
    QString label = host(Site::Ostrival);
    if (label.startsWith(QLatin1String("www.")))
        label.remove(0, 4);
    return label;
}

} // namespace site_address
