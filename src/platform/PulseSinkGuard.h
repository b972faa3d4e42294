#pragma once
#include "platform/SinkLevels.h"

#include <QString>

#include <pulse/volume.h>

namespace tonvik {

// SinkLevels through the sound server's pulse API (PulseAudio, or PipeWire's
// pulse service), with libpulse. The sink is the one the player's own stream
// plays to, else the server's default. Every call is bounded in time and does
// nothing when no server answers.
class PulseSinkGuard : public SinkLevels {
public:
    bool raise(double below, double floor) override;
    void restore() override;

    bool raised() const { return !m_sink.isEmpty(); }

private:
    QString m_sink; // the sink raised, by name; "" when nothing was
    pa_cvolume m_before{};
    bool m_mutedBefore = false;
    pa_cvolume m_set{};
};

} // namespace tonvik
