"""The man page renders without a single warning of groff, and names every
command, option, environment variable and exit status that --help does."""
import os
import re
import subprocess

from kvx_scratch import SOURCE_DIR, ScratchTest, main

MAN_PAGE = os.path.join(SOURCE_DIR, "man", "kvx.1")


class ManPageTest(ScratchTest):
    def render(self):
        done = subprocess.run(["groff", "-wall", "-man", "-Tutf8", MAN_PAGE], capture_output=True, text=True,
                              env={**self.environment, "LC_ALL": "C.UTF-8"}, timeout=60)
        # Bold and underlined letters come struck over themselves.
        return done.returncode, re.sub(".\b", "", done.stdout), done.stderr

    def test_renders_without_warnings(self):
        status, rendered, warnings = self.render()
        self.assertEqual((status, warnings), (0, ""))
        for section in ["NAME", "SYNOPSIS", "DESCRIPTION", "COMMANDS", "OPTIONS", "KEYS", "FILES", "ENVIRONMENT",
                        "EXIT STATUS", "EXAMPLES"]:
            self.assertRegex(rendered, "(?m)^" + section + "$")

    def test_names_everything_the_help_names(self):
        rendered = self.render()[1]
        status, usage, said = self.kvx("--help")
        self.assertEqual(status, 0)
        for word in sorted(set(re.findall(r"--[a-z]+|\b(?:export|print|check|proof|imb)\b", usage))):
            self.assertIn(word, rendered)
        for variable in ["NO_COLOR", "SOURCE_DATE_EPOCH", "XDG_CONFIG_HOME", "TERM"]:
            self.assertIn(variable, rendered)
        for status in re.findall(r"(?m)^  ([0-9])  ", usage):
            self.assertRegex(rendered, "(?m)^       " + status + "      [A-Za-z]")


if __name__ == "__main__":
    main()
