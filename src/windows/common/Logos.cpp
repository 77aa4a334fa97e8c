/*
 * Draws one wordmark per brand from a fixed table of word and colour indexed by the Brand value,
 * and builds LogoSet with one hidden label per brand holding that picture at a fixed size.
 * ApplyEdition reads the settings object's flags through EditionFlags, and ApplyFlags shows
 * exactly the labels whose flag is true. The table, kAllBrands and EditionFlags must therefore
 * list the brands in the same order as the enum.
 */
#include "windows/common/Logos.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

#include "records/ConfigData.h"

namespace {

struct BrandLook {
    const char* word;
    QColor colour;
};

const BrandLook& Look(Brand brand) {
    static const BrandLook looks[kBrandCount] = {
        {"KESTOR", QColor(0x12, 0x3d, 0x7a)}, {"PRADU", QColor(0x7a, 0x12, 0x1e)},
        {"HULVAN", QColor(0x0f, 0x5c, 0x3a)}, {"TRAMEK", QColor(0x8a, 0x52, 0x00)},
        {"QUORV", QColor(0x42, 0x1a, 0x6e)},  {"ZINTRA", QColor(0x0c, 0x4f, 0x5c)},
        {"GALLUM", QColor(0x33, 0x33, 0x33)},
    };
    // The table is indexed by the enum's value, so its entries follow the enum's order.
    return looks[int(brand)];
}

}  // namespace

const char* BrandWord(Brand brand) { return Look(brand).word; }

// A wordmark: the edition word in white on a rounded box of the brand's colour.
QPixmap LogoPicture(Brand brand, QSize size) {
    const BrandLook& look = Look(brand);
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    const QRectF box(0, 0, size.width(), size.height());
    p.setPen(Qt::NoPen);
    p.setBrush(look.colour);
    // The corner radius is a fifth of the height: 8.8 pixels for the default 44-pixel box.
    p.drawRoundedRect(box, box.height() / 5, box.height() / 5);

    // The word, as large as fits the box.
    const QString word = QString::fromLatin1(look.word);
    const qreal room = box.width() * 0.9;
    QFont font;
    font.setBold(true);
    // Starts at half the box height (22 pixels for 44) and shrinks one pixel at a time until the
    // word fits 90% of the width (118.8 pixels for 132). It stops at 6 pixels even if the word
    // still does not fit.
    font.setPixelSize(qMax(6, int(box.height() * 0.5)));
    while (font.pixelSize() > 6 && QFontMetricsF(font).horizontalAdvance(word) > room)
        font.setPixelSize(font.pixelSize() - 1);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(box, Qt::AlignCenter, word);
    return pixmap;
}

std::array<bool, kBrandCount> EditionFlags(const ConfigData& config) {
    return {config.Kestor(), config.Pradu(), config.Hulvan(), config.Tramek(),
            config.Quorv(),  config.Zintra(), config.Gallum()};
}

LogoSet::LogoSet(QWidget* parent, QSize pictureSize) : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    for (Brand brand : kAllBrands) {
        auto* label = new QLabel(this);
        // The object name is "Logo_" plus the word's first letter and the rest in lower case, so
        // the word "ABC" gives "Logo_Abc", matching the public member names.
        label->setObjectName(QStringLiteral("Logo_") + QString::fromLatin1(BrandWord(brand)).at(0) +
                             QString::fromLatin1(BrandWord(brand)).mid(1).toLower());
        label->setPixmap(LogoPicture(brand, pictureSize));
        label->setFixedSize(pictureSize);
        label->hide();
        layout->addWidget(label);
        labels_[int(brand)] = label;
    }
    // The named members point at the same labels as labels_; every label is a child of this
    // widget, which owns it.
    Logo_Kestor = labels_[int(Brand::Kestor)];
    Logo_Pradu = labels_[int(Brand::Pradu)];
    Logo_Hulvan = labels_[int(Brand::Hulvan)];
    Logo_Tramek = labels_[int(Brand::Tramek)];
    Logo_Quorv = labels_[int(Brand::Quorv)];
    Logo_Zintra = labels_[int(Brand::Zintra)];
    Logo_Gallum = labels_[int(Brand::Gallum)];
}

QLabel* LogoSet::logo(Brand brand) const { return labels_[int(brand)]; }

void LogoSet::ApplyEdition(const ConfigData& config) { ApplyFlags(EditionFlags(config)); }

void LogoSet::ApplyFlags(const std::array<bool, kBrandCount>& flags) {
    for (int i = 0; i < kBrandCount; ++i) labels_[i]->setVisible(flags[i]);
}
