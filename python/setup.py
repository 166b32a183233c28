"""The one thing pyproject.toml cannot say: a wheel that carries the
library is for this platform only (any Python 3), not a pure one."""
import os
import sysconfig

from setuptools import setup

HERE = os.path.dirname(os.path.abspath(__file__))
commands = {}
if any(os.path.exists(os.path.join(HERE, "velk", name)) for name in ("libvelkx.so.0", "VELKX.DLL")):
    from wheel.bdist_wheel import bdist_wheel

    class PlatformWheel(bdist_wheel):
        # The modules stay pure Python; only the tag names the platform.
        def get_tag(self):
            return "py3", "none", sysconfig.get_platform().replace("-", "_").replace(".", "_")

    commands["bdist_wheel"] = PlatformWheel

setup(cmdclass=commands)
