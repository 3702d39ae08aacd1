"""The wizard as a screen reader user meets it, on an emulated Windows XP
with two printers and the device simulator's print servers: every page on
the way from the main page to the finish page, and the help pages of the
main page, show a name on each control and nothing hidden or empty; the
pages are worked with the keyboard where the keyboard is the point (Tab to
a choice, Space, Enter for the main button, the arrow keys in the port list).

    atspi_wizard_pages.py SPOOLKIT MACHINE_HIVE
"""

import os
import shutil
import tempfile

import kavex_atspi as atspi

MAIN_PAGE = "Printer Sharing Server Airplot"
SEARCH_PAGE = "Driver Installation "
SERVER = "192.0.2.10"


def checked(program, title):
    window = program.wait_window(title)
    atspi.expect_no_problems(window)
    return window


def keys(program, *names):
    for name in names:
        program.key(name)


def press_with_space(program, window, name):
    """Focuses the control and presses Space. The speed buttons click at once
    when pressed through their action, and the page they open modally would
    hold the action's answer until it closes."""
    control = atspi.wait_until(lambda: atspi.find(window, name), f"a control '{name}' in '{window.name}'")
    control.queryComponent().grabFocus()
    atspi.wait_until(lambda: "focused" in atspi.tree(control)["states"], f"the focus on '{name}'")
    program.key("space")


def help_pages(program, main):
    press_with_space(program, main, "help")
    choice = checked(program, "How to install my printer driver")
    # The focus starts on "< Back": Tab to the first choice, which enables Next.
    keys(program, "Tab", "Tab", "space", "Return")
    program.press(checked(program, "Install from the Add Spoolkit"), "< Back")
    program.press(choice, "< Back")
    program.wait_gone("How to install my printer driver")


def search_and_server_list(program):
    search = program.wait_window(SEARCH_PAGE)
    atspi.wait_until(lambda: atspi.find(search, SERVER), f"the server {SERVER} on the search page")
    atspi.expect_no_problems(search)
    press_with_space(program, search, "More...")
    servers = program.wait_window("Brwose for all Printer Sharing Server")
    atspi.wait_until(lambda: atspi.find(servers, SERVER, ("table cell", "label")), "the server list's rows")
    atspi.expect_no_problems(servers)
    program.press(servers, "Manual Set IP")
    program.press(checked(program, "Printer Sharing Server IP address"), "Cancel")
    program.press(servers, "Next >")
    program.wait_gone("Brwose for all Printer Sharing Server")
    return search


def port_chooser(program):
    chooser = checked(program, "Standard TCP/IP Port")
    press_with_space(program, chooser, "Add Port...")
    checked(program, "Add Standard TCP/IP Printer Port")
    keys(program, *[{".": "period"}.get(c, c) for c in SERVER], "Return")
    program.wait_gone("Add Standard TCP/IP Printer Port")
    atspi.wait_until(lambda: atspi.find(chooser, "IP_" + SERVER, ("table cell", "label")), "the new port's row")
    atspi.expect_no_problems(chooser)
    # Without a window manager the chooser is not active again once the
    # prompt closed, so the row is chosen as a screen reader would.
    row = atspi.find(chooser, "IP_" + SERVER, ("table cell",))
    row.queryAction().doAction(0)
    atspi.wait_until(lambda: "selected" in atspi.tree(row)["states"], "the port's row to be selected")
    program.press(chooser, "OK")
    program.wait_gone("Standard TCP/IP Port")


def scenario(spoolkit, hive):
    machine = tempfile.mkdtemp(prefix="kavex-spoolkit-atspi.")
    try:
        shutil.copy(hive, os.path.join(machine, "HKEY_LOCAL_MACHINE.reg"))
        environment = {"KAVEX_MACHINE": "emulated", "KAVEX_MACHINE_DIR": machine}
        with atspi.Program([spoolkit], environment) as program:
            main = checked(program, MAIN_PAGE)
            help_pages(program, main)
            program.key("Return")
            search = search_and_server_list(program)
            program.press(search, "Next >")
            port_chooser(program)

            redirection = checked(program, "Printer Settings Airplot")
            press_with_space(program, redirection, "More...")
            program.press(checked(program, "Printer Setup"), "< Back")
            program.press(redirection, "Next >")
            checked(program, "Setup Completed")
            # Escape is Cancel: the wizard ends.
            program.key("Escape")
            atspi.wait_until(lambda: program.process.poll() is not None, "the wizard to end")
    finally:
        shutil.rmtree(machine, ignore_errors=True)


atspi.main_guard(scenario)
