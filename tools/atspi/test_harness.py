"""The harness against a fixture whose faults are known: it must find each of
them, and its presses must reach the program."""

import kavex_atspi as atspi


def scenario(fixture):
    with atspi.Program([fixture]) as program:
        window = program.wait_window("Fixture")
        found = atspi.problems(atspi.tree(window))
        expected = [
            "a control without an accessible name",
            "hidden, but exposed",
            "label: says nothing",
        ]
        for text in expected:
            if not any(text in line for line in found):
                raise atspi.AtspiError(f"the check missed '{text}'; it found: {found}")
        if len(found) != len(expected):
            raise atspi.AtspiError(f"the check found more than the fixture's faults: {found}")
        if any("Rename" in line for line in found):
            raise atspi.AtspiError(f"a named button was reported: {found}")

        program.press(window, "Rename")
        program.wait_window("Renamed")
        program.key("Alt_L+F4")


atspi.main_guard(scenario)
