'''A stand-in for cups-pk-helper's mechanism on a test's private system bus:
the call that sets a printer's device URI.

Parameters:
  answer   "grant" (the default), "refuse" (polkit did not authorise the
           caller), or a text the mechanism returns as its error
  lpadmin  the socket of a CUPS server on which a granted change is made
           with lpadmin, as the mechanism makes it as root
'''

import dbus

BUS_NAME = 'org.opensuse.CupsPkHelper.Mechanism'
MAIN_OBJ = '/'
MAIN_IFACE = 'org.opensuse.CupsPkHelper.Mechanism'
SYSTEM_BUS = True

SET_DEVICE = '''
if self.answer == "refuse":
    raise dbus.exceptions.DBusException("Not authorized", name="org.opensuse.CupsPkHelper.Mechanism.NotPrivileged")
if self.answer != "grant":
    ret = self.answer
elif self.lpadmin:
    import subprocess
    done = subprocess.run(["lpadmin", "-h", self.lpadmin, "-p", args[0], "-v", args[1]],
                          capture_output=True, text=True, check=False)
    ret = done.stderr.strip() or "lpadmin failed" if done.returncode else ""
else:
    ret = ""
'''


def load(mock, parameters):
    mock.answer = parameters.get('answer', 'grant')
    mock.lpadmin = parameters.get('lpadmin', '')
    mock.AddMethods(MAIN_IFACE, [('PrinterSetDevice', 'ss', 's', SET_DEVICE)])
