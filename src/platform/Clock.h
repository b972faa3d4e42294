#pragma once
#include <QDateTime>

namespace tonvik {

// Local date and time; the scheduler's tests set it.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
};

class SystemClock : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

} // namespace tonvik
