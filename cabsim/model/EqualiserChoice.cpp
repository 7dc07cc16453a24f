/*
 * Decides what the cabinet-simulator views do with the equaliser from the EQ buttons' states. The
 * rules are checked in a fixed order and the first match wins; nullopt means leave everything as
 * it is.
 */
#include "cabsim/model/EqualiserChoice.h"

std::optional<EqualiserChoice::Shown> EqualiserChoice::twoChannel (bool dismissOn, bool cabOneOn, bool cabTwoOn,
                                                                  bool masterOn, int shownChannel,
                                                                  bool equaliserVisible) noexcept
{
    if (dismissOn)
        return Shown { false, false, false, 0, true };
    if (masterOn && shownChannel != 3)
        return Shown { false, false, true, 3, false };
    // A pressed button whose channel already shows is skipped. So with master showing
    // (shownChannel 3) and cabinet one newly on, the master rule passes over it and this rule
    // opens channel 1.
    if (cabOneOn && shownChannel != 1)
        return Shown { true, false, false, 1, false };
    if (cabTwoOn && shownChannel != 2)
        return Shown { false, true, false, 2, false };
    if (! equaliserVisible || ! (cabOneOn || cabTwoOn || masterOn))
        return Shown {};
    return std::nullopt;
}

EqualiserChoice::OneChannel EqualiserChoice::oneChannel (bool dismissOn, bool masterOn, bool equaliserVisible) noexcept
{
    if (dismissOn)
        return OneChannel::dismiss;
    if (equaliserVisible && masterOn)
        return OneChannel::keep;
    // With the button off, this closes even an equaliser that is already hidden.
    return masterOn ? OneChannel::open : OneChannel::close;
}
