#include "ReadableColours.h"

#include <cmath>

namespace {

double channel(double c)
{
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& c)
{
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

QColor mixed(const QColor& from, const QColor& to, double share)
{
    return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * share),
                            float(from.greenF() + (to.greenF() - from.greenF()) * share),
                            float(from.blueF() + (to.blueF() - from.blueF()) * share));
}

// In a dark palette a coloured surface shows a quarter of its colour over the base.
constexpr double kDarkShare = 0.25;

} // namespace

double contrastRatio(const QColor& a, const QColor& b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool isDarkPalette(const QPalette& palette)
{
    return luminance(palette.color(QPalette::Text)) > luminance(palette.color(QPalette::Base));
}

QColor surfaceBackground(const QColor& light, const QPalette& palette)
{
    if (!isDarkPalette(palette))
        return light;
    const QColor base = palette.color(QPalette::Base);
    return light == QColor(Qt::white) ? base : mixed(base, light, kDarkShare);
}

QColor readableText(const QColor& background, const QPalette& palette)
{
    const QColor text = palette.color(QPalette::Text);
    if (contrastRatio(text, background) >= kReadableContrast)
        return text;
    const QColor black(Qt::black), white(Qt::white);
    return contrastRatio(black, background) >= contrastRatio(white, background) ? black : white;
}

QColor readableAccent(const QColor& colour, const QColor& background)
{
    const QColor towards = luminance(background) > 0.18 ? QColor(Qt::black) : QColor(Qt::white);
    for (int step = 0; step <= 20; ++step) {
        const QColor c = mixed(colour, towards, step / 20.0);
        if (contrastRatio(c, background) >= kReadableContrast)
            return c;
    }
    return towards;
}
