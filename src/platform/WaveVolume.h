#pragma once
#include <cstdint>

namespace tonvik {

// The player's own output level per channel, 0..65535 each, on the scale the
// desktop's mixer shows (65535 = 100 %). It belongs to the player's sound
// alone: every engine plays at it, and no system or sound-card volume is
// ever written.
class WaveVolume {
public:
    virtual ~WaveVolume() = default;
    virtual void get(uint16_t& left, uint16_t& right) = 0;
    virtual void set(uint16_t left, uint16_t right) = 0;
};

// The levels held in the program; a fresh start is at full scale.
class StreamVolume : public WaveVolume {
public:
    void get(uint16_t& l, uint16_t& r) override
    {
        l = m_left;
        r = m_right;
    }
    void set(uint16_t l, uint16_t r) override
    {
        m_left = l;
        m_right = r;
    }

private:
    uint16_t m_left = 65535, m_right = 65535;
};

} // namespace tonvik
