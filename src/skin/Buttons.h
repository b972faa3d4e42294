#pragma once
#include <QChar>
#include <QObject>

#include <cstdint>

namespace tonvik {
class Face;

// Hot areas that behave like buttons: pressed looks, hover outlines, and the
// command a release sends.
class Buttons : public QObject {
    Q_OBJECT
public:
    explicit Buttons(Face& face) : m_face(face) {}
    void buttonDown(int n);
    void buttonUp(int n);
    void mouseMoveOver(int n);                        // the pointer is over button n
    void leaveButtons();                              // the pointer is over the bare window
    void pressedButtonUp();                           // release over the pressed-button picture
    int16_t lastIndex() const { return m_lastIndex; } // the button under the pointer, 0 for none
    // Escape, "`" and "~": the look of the hot areas. True when it was one.
    bool lookKey(QChar key);

signals:
    void command(int16_t code); // a button was let go over itself

private:
    void setBorder(int n, bool on);
    void hidePressedButton();
    Face& m_face;
    int16_t m_lastIndex = 0;
};

} // namespace tonvik
