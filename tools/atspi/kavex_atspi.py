"""What a screen reader sees of a program: start it, find its windows on the
accessibility bus, walk their trees, press their controls and check that every
control a user acts on has a name.

Run scenario scripts with Debian's /usr/bin/python3 (pyatspi comes from the
python3-pyatspi package) inside atspi-session.sh or atspi-lab.sh:

    import kavex_atspi as atspi
    with atspi.Program([program, ...]) as program:
        window = program.wait_window("Findwell")
        atspi.expect_no_problems(window)
        program.press(window, "Search")

A tree is a dict: role, name, description, states (a set of state names),
children. Every wait gives up after a timeout with an error that names what
was awaited and shows the windows the program has, so a failing test says why.
"""

import json
import os
import subprocess
import sys
import time

import pyatspi

DEFAULT_TIMEOUT = 20.0

# Roles of the controls a user acts on: each needs a name a screen reader can say.
ACTION_ROLES = {
    "push button", "toggle button", "check box", "radio button", "combo box", "spin button",
    "list", "list box", "table", "tree", "tree table", "page tab", "menu item", "check menu item",
    "radio menu item", "link", "slider", "entry", "password text",
}
# Rows and cells of a view: out of sight while scrolled away, never hidden controls.
# A combo box's list is its own part too, hidden until the box is opened.
VIEW_ROLES = {"list", "list box", "table", "tree", "tree table", "combo box"}


class AtspiError(AssertionError):
    pass


def _states(accessible):
    try:
        return {pyatspi.stateToString(state) for state in accessible.getState().getStates()}
    except Exception:  # a node that went away while it was read
        return {"defunct"}


def tree(accessible):
    """The accessible and everything below it, as nested dicts."""
    return {
        "role": accessible.getRoleName(),
        "name": accessible.name or "",
        "description": accessible.description or "",
        "states": sorted(_states(accessible)),
        "children": [tree(child) for child in _children(accessible)],
    }


def _children(accessible):
    try:
        children = [accessible.getChildAtIndex(index) for index in range(accessible.childCount)]
    except Exception:  # the accessible went away while it was read
        return []
    return [child for child in children if child is not None]


def _needs_name(node):
    if node["role"] in ACTION_ROLES:
        return True
    # A text field the user types into; read-only texts are labels.
    return node["role"] == "text" and "editable" in node["states"]


def problems(node, path="", inside_view=False):
    """What a screen reader user would stumble on, one line each with the path
    of roles and names that leads there: a control without a name, a hidden
    control that is still exposed, a label or picture that says nothing, a
    link that the keyboard cannot reach."""
    here = f"{path}/{node['role']}" + (f"[{node['name']}]" if node["name"] else "")
    states = set(node["states"])
    found = []
    if "visible" not in states and not inside_view:
        found.append(f"{here}: hidden, but exposed to assistive technology")
        return found  # what lies under a hidden control is hidden with it
    if _needs_name(node) and not node["name"].strip():
        found.append(f"{here}: a control without an accessible name")
    if node["role"] in ("label", "image", "icon") and not node["name"].strip() and not node["children"]:
        found.append(f"{here}: says nothing (a decorative {node['role']} should not be exposed)")
    if node["role"] == "link" and "focusable" not in states:
        found.append(f"{here}: a link the keyboard cannot reach")
    for child in node["children"]:
        found += problems(child, here, inside_view or node["role"] in VIEW_ROLES)
    return found


def expect_no_problems(window):
    """Fails with every problem of the window's tree and the tree itself."""
    window_tree = tree(window)
    found = problems(window_tree)
    if found:
        raise AtspiError(
            f"{len(found)} accessibility problem(s) in window '{window.name}':\n  "
            + "\n  ".join(found) + "\nThe window's tree:\n" + json.dumps(window_tree, indent=1))


def find(accessible, name, roles=None, showing_only=True):
    """The first accessible at or below accessible with that name (and one of
    those roles), depth first; None when there is none."""
    if accessible.name == name and (roles is None or accessible.getRoleName() in roles):
        if not showing_only or "showing" in _states(accessible):
            return accessible
    for child in _children(accessible):
        found = find(child, name, roles, showing_only)
        if found is not None:
            return found
    return None


def wait_until(condition, what, timeout=DEFAULT_TIMEOUT, describe=lambda: ""):
    deadline = time.monotonic() + timeout
    while True:
        result = condition()
        if result:
            return result
        if time.monotonic() > deadline:
            raise AtspiError(f"gave up waiting for {what} after {timeout:.0f} s{describe()}")
        time.sleep(0.05)


class Program:
    """A program started for the test and its application on the bus. As a
    context manager it ends the program on the way out."""

    def __init__(self, argv, environment=None):
        env = dict(os.environ)
        env.update(environment or {})
        self.argv = argv
        self.process = subprocess.Popen(argv, env=env)
        self._application = None

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.end()
        return False

    def end(self, timeout=5.0):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        return self.process.returncode

    def application(self, timeout=DEFAULT_TIMEOUT):
        """The program's application on the accessibility bus, found by its
        process id."""
        def lookup():
            if self.process.poll() is not None:
                raise AtspiError(f"{self.argv[0]} ended with code {self.process.returncode}")
            for application in _children(pyatspi.Registry.getDesktop(0)):
                try:
                    if application.get_process_id() == self.process.pid:
                        return application
                except Exception:  # an application that is ending
                    continue
            return None
        if self._application is None:
            self._application = wait_until(lookup, f"{self.argv[0]} on the accessibility bus", timeout)
        return self._application

    def windows(self):
        """The program's windows that are on screen now."""
        return [window for window in _children(self.application()) if "showing" in _states(window)]

    def describe_windows(self):
        names = [f"{window.getRoleName()} '{window.name}'" for window in self.windows()]
        return "; the program shows: " + (", ".join(names) if names else "no window")

    def wait_window(self, name, timeout=DEFAULT_TIMEOUT):
        """The window with that title, once it is on screen."""
        def lookup():
            return next((window for window in self.windows() if window.name == name), None)
        return wait_until(lookup, f"the window '{name}'", timeout, self.describe_windows)

    def wait_gone(self, name, timeout=DEFAULT_TIMEOUT):
        wait_until(lambda: all(window.name != name for window in self.windows()),
                   f"the window '{name}' to close", timeout, self.describe_windows)

    def press(self, window, name, roles=("push button", "menu item", "check box", "radio button", "link")):
        """Does the first action (a click) of the control with that name."""
        control = wait_until(lambda: find(window, name, roles), f"a control '{name}' in '{window.name}'")
        action = control.queryAction()
        if action.nActions < 1:
            raise AtspiError(f"'{name}' in '{window.name}' has no action")
        action.doAction(0)
        return control

    def key(self, keys):
        """Sends a key, or a chord such as "Shift_L+F10", as the keyboard
        would, to the window that has the focus; keys as X names them
        ("Return", "Tab", "Alt_L+s")."""
        *modifiers, last = [_keycode(name) for name in keys.split("+")]
        for code in modifiers:
            pyatspi.Registry.generateKeyboardEvent(code, None, pyatspi.KEY_PRESS)
        pyatspi.Registry.generateKeyboardEvent(last, None, pyatspi.KEY_PRESSRELEASE)
        for code in reversed(modifiers):
            pyatspi.Registry.generateKeyboardEvent(code, None, pyatspi.KEY_RELEASE)


_keymap = {}


def _keycode(keysym):
    """The key that gives keysym in the display's keyboard map."""
    if not _keymap:
        output = subprocess.run(["xmodmap", "-pke"], capture_output=True, text=True, check=True).stdout
        for line in output.splitlines():
            number, _, symbols = line.partition("=")
            for symbol in symbols.split():
                _keymap.setdefault(symbol, int(number.split()[1]))
    if keysym not in _keymap:
        raise AtspiError(f"no key gives '{keysym}'")
    return _keymap[keysym]


def main_guard(scenario):
    """Runs scenario(program_path, *arguments) from the command line and turns
    an AtspiError into a message and exit code 1."""
    try:
        scenario(*sys.argv[1:])
    except AtspiError as error:
        print(f"FAILED: {error}", file=sys.stderr)
        sys.exit(1)
