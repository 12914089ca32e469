#pragma once
// Synthetic key presses, as if the user typed them, posted to the object that
// has the keyboard focus (nothing is sent when none has it). Characters map
// to keys as on a US keyboard: capitals and the shifted symbols come with
// Shift pressed around them.

#include <QString>

namespace kovira {

class clsKeyboard {
public:
    // Presses and/or releases the key that types the first character of
    // `sKey`, with the Shift it needs: with bHold the key (and Shift) stay
    // down, with bRelease they are only released, with neither both happen.
    // An empty text sends nothing.
    void PressKey(const QString& sKey, bool bHold = false, bool bRelease = false);

    // Types every character of the text in turn; with bDoEvents the events
    // are delivered after each character.
    void PressString(const QString& sString, bool bDoEvents = false);

    // Presses and/or releases a key given by its Windows virtual-key code
    // (0x41 'A', 0x0D Enter, 0x70 F1...); no Shift, Ctrl or Alt is added.
    // Codes that name no key send nothing; a code outside 0..255 is refused
    // with KoviraError. `bCompatible` is accepted for the callers' sake: key
    // events here carry no extended-key flag.
    void PressKeyVK(int keyPress, bool bHold = false, bool bRelease = false, bool bCompatible = false);

    // The state of the three lock keys. The windowing systems give no
    // portable reading of it, so all three read false.
    void GetLockStatus(bool& bCapsLock, bool& bNumLock, bool& bScrollLock) const;
};

} // namespace kovira
