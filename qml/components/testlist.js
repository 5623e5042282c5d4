.pragma library

// Rules shared by the test list pages.

// Start and end times as the test lists write them; empty for a missing or invalid time.
function timeText(date) {
    if (!date || isNaN(date.getTime()))
        return ""
    return Qt.formatDateTime(date, "hh:mm:ss dd.MM.yyyy")
}

// Whether `user` may remove a test made by the user with id `testUserId`: the developers,
// supervisors and constructors any test, a tester his own, the demonstration account those of the
// built-in accounts (user id 0). `groups` is the UserClass enumeration.
function removable(user, testUserId, groups) {
    if (!user)
        return false
    switch (user.group) {
    case groups.DEVELOPERS:
    case groups.SUPERVISORS:
    case groups.CONSTRUCTORS:
        return true
    case groups.TESTERS:
        return Number(testUserId) === Number(user.id)
    case groups.DEMOS:
        return Number(testUserId) === 0
    }
    return false
}
