#pragma once

#include <optional>

// Which equaliser the cabinet-simulator views open when the system list
// tells them an EQ button or the equaliser's dismiss cross was pressed.
// Plain functions of the buttons' states; any thread.
namespace EqualiserChoice
{
    // What the two-channel view does: the EQ buttons' new states (at most one
    // on) and the channel the equaliser then edits (0 closed, 1 cabinet one,
    // 2 cabinet two, 3 master); resetDismiss after the dismiss cross.
    struct Shown
    {
        bool cabOne = false, cabTwo = false, master = false;
        int channel = 0;
        bool resetDismiss = false;

        bool isOpen() const noexcept { return cabOne || cabTwo || master; }
        bool operator== (const Shown& o) const noexcept
        {
            return cabOne == o.cabOne && cabTwo == o.cabTwo && master == o.master && channel == o.channel
                && resetDismiss == o.resetDismiss;
        }
    };

    // The first rule that matches: the dismiss cross closes; a pressed
    // button whose equaliser does not show opens it (master first, then
    // cabinet one, then cabinet two) and switches the others off; a hidden
    // equaliser or no button on closes; otherwise nothing changes (none).
    std::optional<Shown> twoChannel (bool dismissOn, bool cabOneOn, bool cabTwoOn, bool masterOn,
                                     int shownChannel, bool equaliserVisible) noexcept;

    // The one-channel view offers the master equaliser alone.
    enum class OneChannel
    {
        dismiss,    // close, reset the cross and switch the EQ button off
        keep,       // open already with the button on
        open,
        close
    };
    OneChannel oneChannel (bool dismissOn, bool masterOn, bool equaliserVisible) noexcept;
}
