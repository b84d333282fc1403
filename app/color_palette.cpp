#include "app/color_palette.h"

#include <QColorDialog>
#include <QGridLayout>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <array>

namespace {

// Eight hues, dark to light, with the greys in the last column.
constexpr std::array<QRgb, ColorPalettePopup::kColumns* ColorPalettePopup::kRows> kColors = {
    0x000000, 0x993300, 0x333300, 0x003300, 0x003366, 0x000080, 0x333399, 0x333333,
    0x800000, 0xFF6600, 0x808000, 0x008000, 0x008080, 0x0000FF, 0x666699, 0x808080,
    0xFF0000, 0xFF9900, 0x99CC00, 0x339966, 0x33CCCC, 0x3366FF, 0x800080, 0x969696,
    0xFF00FF, 0xFFCC00, 0xFFFF00, 0x00FF00, 0x00FFFF, 0x00CCFF, 0x993366, 0xC0C0C0,
    0xFF99CC, 0xFFCC99, 0xFFFF99, 0xCCFFCC, 0xCCFFFF, 0x99CCFF, 0xCC99FF, 0xFFFFFF,
};

constexpr int kSwatch = 14;

QIcon SwatchIcon(QColor color) {
    QPixmap pixmap(kSwatch, kSwatch);
    pixmap.fill(color);
    return QIcon(pixmap);
}

} // namespace

QColor ColorPalettePopup::PaletteColor(int index) {
    return index >= 0 && size_t(index) < kColors.size() ? QColor(kColors[size_t(index)]) : QColor();
}

ColorPalettePopup* ColorPalettePopup::Open(QWidget* anchor, QColor current, Chosen onChosen) {
    auto* popup = new ColorPalettePopup(anchor, current, std::move(onChosen));
    popup->adjustSize();
    popup->move(anchor->mapToGlobal(QPoint(0, anchor->height())));
    popup->show();
    return popup;
}

ColorPalettePopup::ColorPalettePopup(QWidget* anchor, QColor current, Chosen onChosen)
    // Owned by the window, not by the well: the bar's controls are searched
    // whenever the focus moves, also while a pop-up is being destroyed.
    : QFrame(anchor->window(), Qt::Popup), m_anchor(anchor), m_current(current),
      m_onChosen(std::move(onChosen)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* grid = new QGridLayout;
    grid->setSpacing(2);
    for (int index = 0; index < kColumns * kRows; ++index) {
        const QColor color = PaletteColor(index);
        auto* cell = new QToolButton(this);
        cell->setObjectName(QString("colour%1").arg(index));
        cell->setIcon(SwatchIcon(color));
        cell->setIconSize(QSize(kSwatch, kSwatch));
        cell->setAutoRaise(true);
        cell->setCheckable(true);
        cell->setChecked(color == current);
        cell->setToolTip(color.name(QColor::HexRgb).toUpper());
        connect(cell, &QToolButton::clicked, this, [this, color] { Pick(color); });
        grid->addWidget(cell, index / kColumns, index % kColumns);
    }
    layout->addLayout(grid);
    auto* more = new QPushButton(kMoreColours, this);
    more->setObjectName("moreColours");
    connect(more, &QPushButton::clicked, this, [this] { PickFromDialog(); });
    layout->addWidget(more);
}

void ColorPalettePopup::Pick(QColor color) {
    Chosen onChosen = m_onChosen; // this pop-up goes with close()
    close();
    if (onChosen)
        onChosen(color);
}

void ColorPalettePopup::PickFromDialog() {
    // The dialog runs once this pop-up and its button have gone: its modal
    // loop would delete them under the click that is still being handled.
    QMetaObject::invokeMethod(
        m_anchor,
        [onChosen = m_onChosen, current = m_current, anchor = QPointer<QWidget>(m_anchor)] {
            if (!anchor)
                return;
            const QColor color = QColorDialog::getColor(current, anchor->window(), "Colours",
                                                        QColorDialog::DontUseNativeDialog);
            if (color.isValid() && onChosen && anchor)
                onChosen(color);
        },
        Qt::QueuedConnection);
    close();
}
