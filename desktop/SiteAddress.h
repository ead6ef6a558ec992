#pragma once

#include <QString>

// Every address of the maker's sites and mailboxes that the program opens,
// composed here and nowhere else from the build-time hosts (LinkSettings.h).
namespace site_address {

enum class Site { Ostrival, Kestrigan, Amblewick, Tindrel };
enum class Mailbox { Suggestions, Support };

// Appended to most links so that the site can tell which program sent the visitor.
QString referralSuffix();

// host + path + referral suffix, written without a scheme as the menus link
// ("www.ostrival.example/faq.htm?ref=QRVL4000").
QString page(Site site, const char* path);
// The maker's home page, as the menu and the status bar open it.
QString homePage();
// The update page: with a scheme, never with the referral suffix.
QString updatePage();
// The promotion page's screenshot: the referral value runs on into "glink".
QString screenshotPage();
// The promotion texts' links: fixed, with the older referral code.
QString promotionTextPage();
// The About box's pictures: the home page's folder, with a scheme.
QString aboutPage();
QString mailTo(Mailbox mailbox);
QString mailAddress(Mailbox mailbox);
// The product's own page, and its support page (help and bug reports), as the
// command line's help and the package name them.
QString productPage();
QString supportPage();
// The maker's host as the status bar shows it: without "www.".
QString siteLabel();

} // namespace site_address
