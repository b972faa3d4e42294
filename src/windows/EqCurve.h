#pragma once
#include "platform/SoundSettings.h"

#include <QPointF>
#include <QWidget>

#include <vector>

namespace tonvik {

// The equalizer's curve: a smooth line through the bands' gains on a
// logarithmic frequency scale, -12 dB at the bottom, +12 dB at the top.
class EqCurve : public QWidget {
    Q_OBJECT
public:
    explicit EqCurve(QWidget* parent = nullptr);
    void setBands(const EqBands& bandsDb, double preampDb, bool on);
    QSize sizeHint() const override { return {320, 48}; }

    // Where each band's point lies in a box of `size`.
    static std::vector<QPointF> bandPoints(const EqBands& bandsDb, double preampDb, QSizeF size);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    EqBands m_bands{};
    double m_preamp = 0;
    bool m_on = false;
};

} // namespace tonvik
