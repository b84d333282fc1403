// The status bar's facts pane: the sprite's facts, then " | view V, cycle C".
// When the bar is too narrow the facts give way from their end, the least
// important (tile and offset) first; the current view and cycle always show.
#pragma once

#include <QLabel>

class CFactsLabel : public QLabel {
public:
    explicit CFactsLabel(QWidget* parent);

    // The whole text (what text() gives too); the part from the last " | "
    // on is never elided.
    void SetFacts(const QString& facts);
    // What is painted at `width` pixels.
    QString ShownText(int width) const;

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString Kept() const;
};
