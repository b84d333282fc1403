/*
 * Draws a one-line label that shortens its text at paint time instead of letting the end be cut
 * off. SetFacts() stores the whole text; paintEvent() asks ShownText() for what fits the present
 * width, and both it and minimumSizeHint() rely on Kept() for the tail that must survive.
 */
#include "app/facts_label.h"

#include <QPainter>
#include <QStyle>

namespace {

constexpr char kKeptSeparator[] = " | ";

} // namespace

CFactsLabel::CFactsLabel(QWidget* parent) : QLabel(parent) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void CFactsLabel::SetFacts(const QString& facts) {
    setText(facts);
    updateGeometry();
}

QString CFactsLabel::Kept() const {
    // The last separator counts: "a | b | view 2" keeps " | view 2". Text without one has no kept
    // part and may be elided throughout.
    const int at = text().lastIndexOf(kKeptSeparator);
    return at < 0 ? QString() : text().mid(at);
}

QString CFactsLabel::ShownText(int width) const {
    const QFontMetrics metrics = fontMetrics();
    if (metrics.horizontalAdvance(text()) <= width)
        return text();
    const QString kept = Kept();
    const QString facts = text().left(text().size() - kept.size());
    // With 200 pixels and a tail of 120, the facts get 80. A tail wider than the label leaves 0,
    // and is still returned whole.
    const int room = std::max(0, width - metrics.horizontalAdvance(kept));
    return metrics.elidedText(facts, Qt::ElideRight, room) + kept;
}

// Room for the kept part and a little of the facts; the rest may give way.
QSize CFactsLabel::minimumSizeHint() const {
    const QSize full = QLabel::minimumSizeHint();
    const int frame = 2 * frameWidth() + 2 * margin();
    const int kept = fontMetrics().horizontalAdvance(QString::fromUtf8("\u2026") + Kept());
    // Capped at QLabel's own hint, so a short text doesn't ask for more than it needs.
    return QSize(std::min(full.width(), kept + frame + 4), full.height());
}

void CFactsLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    drawFrame(&painter);
    const QRect inside = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    style()->drawItemText(&painter, inside, int(alignment()), palette(), isEnabled(),
                          ShownText(inside.width()), foregroundRole());
}
