#pragma once
// The desk number typed in "Ustawienia lokalne", checked before any setting is
// written: a whole number above zero that no other workstation holds (two
// workstations under one number would mix their desks' cash and documents).

#include <QString>

#include <functional>

namespace wx::core {

struct DeskNumberCheck {
    int deskNo = 0;
    // Why the number is refused; empty when it is taken.
    QString problem;
};

// `holderOf` gives the name of the workstation that holds a desk number (empty
// when none); `thisComputer` is this workstation's name, compared without case.
DeskNumberCheck CheckDeskNumber(const QString &text, const std::function<QString(int deskNo)> &holderOf,
                                const QString &thisComputer);

} // namespace wx::core
