"""The program as a packager installs it: into a staging folder (DESTDIR),
run through a link on the PATH with no run-time file beside it, its
settings from the user's own folder."""
import os
import subprocess

from kvx_scratch import BUILD_DIR, ScratchTest, main

RUN_TIME_FILES = ["KVX.CFG", "KVX.DEF", "KVX.MSG", "KVXPS1.FTI", "KVXPCL5.FTI", "KVX.PS", "KVX.PRT",
                  "KVXDEMO.HLP", "KVXDEMO.HDX"]


class InstalledProgramTest(ScratchTest):
    def setUp(self):
        super().setUp()
        self.stage = self.path("stage")
        self.install("/usr", self.stage)
        self.links = self.path("links")
        os.mkdir(self.links)
        os.symlink(os.path.join(self.stage, "usr/bin/kvx"), os.path.join(self.links, "kvx"))
        self.environment["PATH"] = self.links + ":/usr/bin:/bin"

    def install(self, prefix, destdir):
        """What `DESTDIR=destdir cmake --install BUILD_DIR --prefix prefix` does, except that the list of
        installed files goes to the scratch folder instead of the build folder."""
        with open(os.path.join(BUILD_DIR, "cmake_install.cmake")) as script:
            steps = script.read()
        manifest = '"' + BUILD_DIR + '/${CMAKE_INSTALL_MANIFEST}"'
        self.assertIn(manifest, steps)
        with open(self.path("cmake_install.cmake"), "w") as script:
            script.write(steps.replace(manifest, '"' + self.path("${CMAKE_INSTALL_MANIFEST}") + '"'))
        subprocess.run(["cmake", "-DCMAKE_INSTALL_PREFIX=" + prefix, "-P", self.path("cmake_install.cmake")],
                       check=True, capture_output=True, cwd=self.scratch, env={**os.environ, "DESTDIR": destdir},
                       timeout=120)

    def test_installs_the_program_its_run_time_files_and_its_man_page(self):
        self.assertEqual(os.listdir(os.path.join(self.stage, "usr/bin")), ["kvx"])
        self.assertEqual(sorted(os.listdir(os.path.join(self.stage, "usr/share/kestrova"))), sorted(RUN_TIME_FILES))
        self.assertTrue(os.path.isfile(os.path.join(self.stage, "usr/share/man/man1/kvx.1")))

    def test_runs_through_a_link_on_the_path(self):
        status, printed, said = self.kvx("--version", program="kvx")
        self.assertEqual((status, printed, said), (0, "Kestrova Version 4.32\n", ""))
        status, printed, said = self.kvx("export", "CARD.KVX", "CARD.EPS", program="kvx")
        self.assertEqual((status, said), (0, ""))
        with open(self.path("CARD.EPS")) as eps:
            self.assertTrue(eps.read().startswith("%!PS-Adobe"))
        status, printed, said = self.kvx("check", "CARD.KVX", "--orientation", "L", program="kvx")
        self.assertEqual((status, said), (0, ""))
        self.assertTrue(printed.startswith("Postal rules for CARD.KVX (Business Reply Envelope, printer PS1)\n"))

    def test_the_users_port_map_sends_the_job_to_a_file(self):
        os.makedirs(self.config + "/kestrova")
        with open(self.config + "/kestrova/KVX.PRT", "w") as ports:
            ports.write("LPT1:  printed.prn\n")
        status, printed, said = self.kvx("print", "CARD.KVX", "--orientation", "L", program="kvx")
        self.assertEqual((status, said), (0, ""))
        # A relative path is taken after the folder of the map.
        with open(self.config + "/kestrova/printed.prn", "rb") as job:
            self.assertTrue(job.read().startswith(b"%!PS-Adobe"))


if __name__ == "__main__":
    main()
