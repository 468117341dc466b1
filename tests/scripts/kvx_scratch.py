"""What the script tests share: the program under test, a scratch folder
of their own, and kvx run there with its output and exit status kept."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

# Given by ctest: the program, the build folder, the source folder.
PROGRAM, BUILD_DIR, SOURCE_DIR = (os.path.abspath(p) for p in sys.argv[1:4])
DESIGN = os.path.join(SOURCE_DIR, "fuzz", "corpus", "design_file", "v432_PS1_type11_imb.kvx")


class ScratchTest(unittest.TestCase):
    """A scratch folder with CARD.KVX in it, and no user settings but its own."""

    def setUp(self):
        self._scratch = tempfile.TemporaryDirectory(prefix="kvx-script-test-")
        self.scratch = self._scratch.name
        self.design = self.path("CARD.KVX")
        shutil.copy(DESIGN, self.design)
        self.config = self.path("config")
        self.environment = {"PATH": "/usr/bin:/bin", "HOME": self.scratch, "XDG_CONFIG_HOME": self.config,
                            "SOURCE_DATE_EPOCH": "1798038425", "LC_ALL": "C"}

    def tearDown(self):
        self._scratch.cleanup()

    def path(self, *parts):
        return os.path.join(self.scratch, *parts)

    def kvx(self, *arguments, program=PROGRAM, **run):
        """Runs kvx in the scratch folder: (status, standard output, standard error)."""
        done = subprocess.run([program, *arguments], cwd=self.scratch, env=self.environment,
                              stdin=subprocess.DEVNULL, capture_output=True, text=True, timeout=60, **run)
        return done.returncode, done.stdout, done.stderr


def main():
    unittest.main(argv=sys.argv[:1], verbosity=2)
