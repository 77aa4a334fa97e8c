#include "windows/common/Logos.h"

#include <map>
#include <utility>

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "records/ConfigData.h"

namespace {

struct BrandLook {
    const char* word;
    QColor dark;
    QColor light;
};

const BrandLook& Look(Brand brand) {
    static const BrandLook looks[kBrandCount] = {
        {"KESTOR", QColor(0x12, 0x3d, 0x7a), QColor(0x3a, 0x7b, 0xd5)},
        {"PRADU", QColor(0x7a, 0x12, 0x1e), QColor(0xd5, 0x3a, 0x4a)},
        {"HULVAN", QColor(0x0f, 0x5c, 0x3a), QColor(0x2f, 0xb0, 0x74)},
        {"TRAMEK", QColor(0x6b, 0x3f, 0x00), QColor(0xe0, 0x8e, 0x1b)},
        {"QUORV", QColor(0x42, 0x1a, 0x6e), QColor(0x8e, 0x5a, 0xd0)},
        {"ZINTRA", QColor(0x0c, 0x4f, 0x5c), QColor(0x2a, 0xa8, 0xbf)},
        {"GALLUM", QColor(0x33, 0x33, 0x33), QColor(0x8a, 0x8a, 0x8a)},
    };
    return looks[int(brand)];
}

QPixmap DrawLogo(Brand brand, QSize size) {
    const BrandLook& look = Look(brand);
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    const QRectF box(1, 1, size.width() - 2, size.height() - 2);
    QLinearGradient fill(box.topLeft(), box.bottomLeft());
    fill.setColorAt(0, look.light);
    fill.setColorAt(1, look.dark);
    p.setPen(QPen(look.dark, 1.5));
    p.setBrush(fill);
    p.drawRoundedRect(box, box.height() / 4, box.height() / 4);

    // A small broadcast mark on the left: a mast with two arcs.
    const qreal h = box.height();
    const QPointF mast(box.left() + h * 0.45, box.top() + h * 0.38);
    p.setPen(QPen(Qt::white, qMax<qreal>(1.2, h / 22), Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawLine(mast, QPointF(mast.x(), box.bottom() - h * 0.18));
    for (int i = 1; i <= 2; ++i) {
        const qreal r = h * 0.12 * i;
        p.drawArc(QRectF(mast.x() - r, mast.y() - r, 2 * r, 2 * r), 40 * 16, 100 * 16);
    }

    // The word, as large as fits right of the mark.
    const QRectF textBox(box.left() + h * 0.85, box.top(), box.width() - h * 0.95, box.height());
    QFont font;
    font.setBold(true);
    font.setLetterSpacing(QFont::PercentageSpacing, 108);
    font.setPixelSize(qMax(6, int(h * 0.46)));
    while (font.pixelSize() > 6 &&
           QFontMetricsF(font).horizontalAdvance(QString::fromLatin1(look.word)) > textBox.width())
        font.setPixelSize(font.pixelSize() - 1);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(textBox, Qt::AlignCenter, QString::fromLatin1(look.word));
    return pixmap;
}

}  // namespace

const char* BrandWord(Brand brand) { return Look(brand).word; }

QPixmap LogoPicture(Brand brand, QSize size) {
    static std::map<std::pair<int, std::pair<int, int>>, QPixmap> cache;
    auto key = std::make_pair(int(brand), std::make_pair(size.width(), size.height()));
    auto it = cache.find(key);
    if (it == cache.end()) it = cache.emplace(key, DrawLogo(brand, size)).first;
    return it->second;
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
        label->setObjectName(QStringLiteral("Logo_") + QString::fromLatin1(BrandWord(brand)).at(0) +
                             QString::fromLatin1(BrandWord(brand)).mid(1).toLower());
        label->setPixmap(LogoPicture(brand, pictureSize));
        label->setFixedSize(pictureSize);
        label->hide();
        layout->addWidget(label);
        labels_[int(brand)] = label;
    }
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
