"""What a screen reader and a keyboard user meet in discovery's windows: the
main window after a search, the window menu from the keyboard, the language
chooser, the About box, the TCP/IP dialog and a warning box. Each window
is checked for controls without names, hidden controls that are exposed,
labels that say nothing and links the keyboard cannot reach, and its title
bar must read exactly its designed caption.

Runs in tools/atspi/atspi-lab.sh with the one device of atspi-devices.txt,
on a subnet the PC is not on: the first search selects it, and Configure
opens the TCP/IP dialog. A window manager runs, as on a desktop: it gives
the windows the keyboard focus and their title bars.
"""

import subprocess
import tempfile

import kavex_atspi as atspi


def active_window_title():
    """The title the window manager shows for the active window."""
    root = subprocess.run(["xprop", "-root", "_NET_ACTIVE_WINDOW"], capture_output=True, text=True).stdout
    window = root.split()[-1] if "#" in root else ""
    if not window or window == "0x0":
        return None
    name = subprocess.run(["xprop", "-id", window, "_NET_WM_NAME"], capture_output=True, text=True).stdout
    _, _, quoted = name.partition(" = ")
    return quoted.strip()[1:-1] if quoted else None


def start_window_manager():
    manager = subprocess.Popen(["openbox"], stderr=subprocess.DEVNULL)
    atspi.wait_until(lambda: "window id" in subprocess.run(
        ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], capture_output=True, text=True).stdout,
        "the window manager")
    return manager


def wait_active(window):
    """Keys go to the window once it has the focus."""
    atspi.wait_until(lambda: "active" in atspi._states(window), f"the window '{window.name}' to get the focus")
    return window


def expect_window(program, title):
    """The window, once it is on screen, active, titled exactly title and
    without accessibility problems."""
    window = wait_active(program.wait_window(title))
    atspi.wait_until(lambda: active_window_title() == title, f"the title bar to read '{title}'",
                     describe=lambda: f"; it reads '{active_window_title()}'")
    atspi.expect_no_problems(window)
    return window


def enabled(window, name):
    control = atspi.find(window, name, ("push button",))
    return control is not None and "enabled" in atspi._states(control)


def scenario(program):
    window_manager = start_window_manager()
    try:
        with tempfile.TemporaryDirectory() as machine, \
                atspi.Program([program], {"KAVEX_MACHINE_DIR": machine}) as discovery:
            main = expect_window(discovery, "Findwell")
            atspi.wait_until(lambda: enabled(main, "Configure"), "the first search to end with a device selected")
            atspi.expect_no_problems(main)

            # The window menu from the keyboard: Shift+F10 and the Menu key.
            discovery.key("Shift_L+F10")
            discovery.key("Down")
            discovery.key("Return")
            expect_window(discovery, "Select Language")
            discovery.key("Escape")
            discovery.wait_gone("Select Language")
            wait_active(main)

            discovery.key("Menu")
            discovery.key("Up")
            discovery.key("Return")
            about = expect_window(discovery, "About Findwell")
            if atspi.find(about, "Click to go to www.kavex.example", ("image", "link")) is None:
                raise atspi.AtspiError("the About box's link is not exposed")
            discovery.key("Escape")
            discovery.wait_gone("About Findwell")
            wait_active(main)

            # The TCP/IP dialog, and a warning it shows.
            discovery.press(main, "Configure")
            expect_window(discovery, "TCP/IP Properties")
            discovery.key("Alt_L+i")
            discovery.key("0")
            warning = "Illegal input, please input value between 1~223."
            atspi.expect_no_problems(wait_active(discovery.wait_window(warning)))
            discovery.key("Return")
            discovery.wait_gone(warning)
            wait_active(discovery.wait_window("TCP/IP Properties"))
            discovery.key("Escape")
            discovery.wait_gone("TCP/IP Properties")
    finally:
        window_manager.terminate()
        window_manager.wait()


atspi.main_guard(scenario)
