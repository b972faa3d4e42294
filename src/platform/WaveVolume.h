#pragma once
#include <cstdint>

namespace tonvik {

// Left and right output levels, 0..65535 each.
class WaveVolume {
public:
    virtual ~WaveVolume() = default;
    virtual void get(uint16_t& left, uint16_t& right) = 0;
    virtual void set(uint16_t left, uint16_t right) = 0;
    // True when the levels are held in the program and must be applied to every
    // engine as channel gains (no system mixer).
    virtual bool isSoftware() const = 0;
};

// The levels held in the program (the no-mixer fallback, and tests).
class SoftWaveVolume : public WaveVolume {
public:
    void get(uint16_t& l, uint16_t& r) override { l = m_left; r = m_right; }
    void set(uint16_t l, uint16_t r) override { m_left = l; m_right = r; }
    bool isSoftware() const override { return true; }

private:
    uint16_t m_left = 65535, m_right = 65535;
};

} // namespace tonvik
