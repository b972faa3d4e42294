// The floor of the start-up benchmark: a bare frameless, shaped Qt window with
// a 25 ms and a 200 ms timer, as little as a skinned player can be. The 25 ms
// timer stops at its first tick, as a playback monitor with nothing to watch.
#include <QApplication>
#include <QPainter>
#include <QRegion>
#include <QTime>
#include <QTimer>
#include <QWidget>

namespace {

class Face : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(40, 44, 52));
        p.setPen(QColor(160, 210, 240));
        p.drawText(rect(), Qt::AlignCenter, QStringLiteral("0:00"));
    }
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    Face w;
    w.setWindowFlags(Qt::FramelessWindowHint | Qt::Tool);
    w.setWindowTitle(QStringLiteral("floor"));
    w.resize(560, 264);
    QRegion shape(0, 0, 560, 264, QRegion::Rectangle);
    shape -= QRegion(0, 0, 12, 12);
    shape -= QRegion(548, 0, 12, 12);
    w.setMask(shape);
    QTimer monitor;
    monitor.setInterval(25);
    QObject::connect(&monitor, &QTimer::timeout, &monitor, &QTimer::stop);
    QTimer clock;
    clock.setInterval(200);
    int shown = -1; // a clock repaints only when its text changes
    QObject::connect(&clock, &QTimer::timeout, &w, [&w, &shown] {
        const int minute = QTime::currentTime().minute();
        if (minute != shown && shown >= 0)
            w.update(0, 0, 40, 12);
        shown = minute;
    });
    w.show();
    monitor.start();
    clock.start();
    return app.exec();
}
