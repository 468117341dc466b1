"""The command line as a script meets it: each kind of failure its own exit
status and a first line on standard error that says what is wrong; the
check's table fits an 80-column terminal."""
import os
import pty
import select
import shutil
import struct
import subprocess
import fcntl
import termios

from kvx_scratch import PROGRAM, ScratchTest, main

TRY_HELP = "Try 'kvx --help'."


class CommandLineStatusTest(ScratchTest):
    def setUp(self):
        super().setUp()
        open(self.path("A-FILE"), "w").close()
        # LPT1: leads to a device that is not there; LPT2: to a file.
        os.makedirs(self.config + "/kestrova")
        with open(self.config + "/kestrova/KVX.PRT", "w") as ports:
            ports.write("LPT1:  /dev/kvx-no-such-printer\nLPT2:  printed.prn\n")
        # A copy of the program with no run-time file anywhere near it.
        os.mkdir(self.path("alone"))
        shutil.copy(PROGRAM, self.path("alone", "kvx"))

    def test_each_command_line_gives_its_status_and_first_line(self):
        cases = [
            # arguments, exit status, first line of standard error (None: empty), its second line
            (["frobnicate"], 2, "kvx: unknown command: frobnicate", TRY_HELP),
            (["--bogus"], 2, "kvx: unknown option: --bogus", TRY_HELP),
            (["export", "CARD.KVX", "OUT.EPS", "--bogus"], 2, "kvx: unknown option: --bogus", TRY_HELP),
            (["print", "CARD.KVX", "--copies"], 2, "kvx: --copies needs a value", TRY_HELP),
            (["print", "CARD.KVX", "--copies", "0"], 2, "kvx: the number of copies must be 1 to 999, not 0",
             TRY_HELP),
            (["export"], 2, "kvx: export needs a design file", TRY_HELP),
            (["one.kvx", "two.kvx"], 2, "kvx: one design at a time: two.kvx", TRY_HELP),
            (["export", "MISSING.KVX", "OUT.EPS"], 3, "kvx: Can't open file MISSING.KVX: No such file or directory",
             None),
            (["check", "A-FILE"], 3, None, None),
            (["export", "CARD.KVX", "nowhere/OUT.EPS"], 4,
             "kvx: Can't export to file nowhere/OUT.EPS: No such file or directory", None),
            (["export", "CARD.KVX", "A-FILE/OUT.EPS"], 4, "kvx: Can't export to file A-FILE/OUT.EPS: Not a directory",
             None),
            (["export", "CARD.KVX", "A-FILE"], 4, "kvx: There is already a file named A-FILE on your disk; --overwrite replaces it.",
             None),
            (["print", "CARD.KVX", "--orientation", "L"], 5, "kvx: Printer port LPT1: is not responding.", None),
            (["print", "CARD.KVX", "--to", "LPT2:", "--orientation", "L"], 0, None, None),
            ([], 1, "kvx: Kestrova needs a terminal", None),
            (["CARD.KVX"], 1, "kvx: Kestrova needs a terminal", None),
            (["-h"], 0, None, None),
            (["--help"], 0, None, None),
            (["-V"], 0, None, None),
        ]
        for arguments, expected, first, second in cases:
            with self.subTest(arguments=arguments):
                status, printed, said = self.kvx(*arguments)
                lines = said.splitlines()
                self.assertEqual(status, expected, said)
                if first is None:
                    if expected == 0:
                        self.assertEqual(said, "")
                    else:
                        self.assertTrue(lines and lines[0].startswith("kvx: "), said)
                else:
                    self.assertTrue(lines and lines[0].startswith(first), said)
                if second is not None:
                    self.assertEqual(lines, [lines[0], second])

    def test_help_and_version_name_the_statuses_and_the_version(self):
        for option in ["-h", "--help"]:
            status, printed, said = self.kvx(option)
            self.assertTrue(printed.startswith("Usage:\n  kvx [DESIGN.KVX]"), printed)
            for line in ["  2  unknown command or option, or a missing or bad value",
                         "  6  a run-time file is missing or damaged"]:
                self.assertIn(line + "\n", printed)
        for option in ["-V", "--version"]:
            self.assertEqual(self.kvx(option), (0, "Kestrova Version 4.32\n", ""))

    def test_a_missing_run_time_file_has_its_own_status(self):
        status, printed, said = self.kvx("export", "CARD.KVX", "OUT.EPS", program=self.path("alone", "kvx"))
        self.assertEqual(status, 6, said)
        self.assertEqual(said, "kvx: Can't open the configuration file, KVX.CFG: No such file or directory\n")
        self.assertFalse(os.path.exists(self.path("OUT.EPS")))

    def check_on_a_terminal(self, columns):
        """kvx check on a pseudo-terminal of that width: what it shows."""
        main_end, terminal = pty.openpty()
        fcntl.ioctl(terminal, termios.TIOCSWINSZ, struct.pack("HHHH", 25, columns, 0, 0))
        child = subprocess.Popen([PROGRAM, "check", "CARD.KVX", "--orientation", "L"], cwd=self.scratch, env=self.environment,
                                 stdin=subprocess.DEVNULL, stdout=terminal, stderr=subprocess.PIPE)
        os.close(terminal)
        shown = b""
        while True:
            ready, _, _ = select.select([main_end], [], [], 30)
            if not ready:
                break
            try:
                piece = os.read(main_end, 4096)
            except OSError:
                break
            if not piece:
                break
            shown += piece
        os.close(main_end)
        self.assertEqual(child.wait(timeout=30), 0)
        child.stderr.close()
        return shown.decode().replace("\r\n", "\n")

    def test_the_check_fits_the_terminal_and_a_pipe_gets_the_whole_table(self):
        status, piped, said = self.kvx("check", "CARD.KVX", "--orientation", "L")
        self.assertEqual(status, 0, said)
        self.assertGreater(max(len(line) for line in piped.splitlines()), 80)
        for columns in [80, 64]:
            shown = self.check_on_a_terminal(columns)
            lines = shown.splitlines()
            self.assertEqual(len(lines), 2 * len(piped.splitlines()) - 2, shown)
            self.assertLessEqual(max(len(line) for line in lines), columns, shown)
            self.assertEqual(lines[-1], piped.splitlines()[-1])
        shown = self.check_on_a_terminal(200)
        self.assertEqual(shown, piped)


if __name__ == "__main__":
    main()
