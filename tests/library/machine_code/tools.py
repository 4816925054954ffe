"""The outside programs the checks run, found or reported plainly."""
import shutil
import sys


def require(*names):
    """Stops with the reason when a tool the check needs is not installed."""
    missing = [name for name in names if shutil.which(name) is None]
    if missing:
        print(f'{", ".join(missing)} missing: tools/setup.sh installs the test tools', file=sys.stderr)
        sys.exit(1)
