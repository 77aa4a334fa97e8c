#pragma once
// The brand logos. Every window but the progress and installation-error windows shows the logo of
// the edition named in the edition file and hides the others; the neutral edition shows none.
// The pictures are simple wordmarks drawn here, one per edition word.
#include <array>

#include <QPixmap>
#include <QWidget>

class ConfigData;
class QLabel;

enum class Brand { Kestor, Pradu, Hulvan, Tramek, Quorv, Zintra, Gallum };
inline constexpr int kBrandCount = 7;
inline constexpr std::array<Brand, kBrandCount> kAllBrands = {
    Brand::Kestor, Brand::Pradu, Brand::Hulvan, Brand::Tramek,
    Brand::Quorv, Brand::Zintra, Brand::Gallum};

// The edition word: "KESTOR", "PRADU", ...
const char* BrandWord(Brand brand);
// The brand's logo picture: a wordmark of the edition word.
QPixmap LogoPicture(Brand brand, QSize size = QSize(132, 44));
// The settings object's brand flags, in the order of kAllBrands.
std::array<bool, kBrandCount> EditionFlags(const ConfigData& config);

// One picture box per brand, side by side; at most one is visible. A window with tabs puts one
// LogoSet on each tab.
class LogoSet : public QWidget {
    Q_OBJECT
public:
    explicit LogoSet(QWidget* parent = nullptr, QSize pictureSize = QSize(132, 44));

    QLabel* Logo_Kestor;
    QLabel* Logo_Pradu;
    QLabel* Logo_Hulvan;
    QLabel* Logo_Tramek;
    QLabel* Logo_Quorv;
    QLabel* Logo_Zintra;
    QLabel* Logo_Gallum;

    QLabel* logo(Brand brand) const;

    // Shows each brand's picture when its edition flag is True and hides it otherwise, in the
    // order Kestor, Pradu, Hulvan, Tramek, Quorv, Zintra, Gallum.
    void ApplyEdition(const ConfigData& config);
    void ApplyFlags(const std::array<bool, kBrandCount>& flags);

private:
    std::array<QLabel*, kBrandCount> labels_{};
};
