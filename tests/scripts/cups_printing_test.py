"""Printing through a private CUPS scheduler: cupsd with its own
configuration in the scratch folder, listening on a socket there only, and
a network printer on loopback that keeps every job it receives. A #10
envelope and a card go to a raw queue, a generic PostScript queue and a PDF
queue; what the printer received is rendered and must show the piece as
the job itself does: at full scale, in place, nothing cut."""
import json
import os
import shutil
import socket
import subprocess
import threading
import time

from kvx_scratch import ScratchTest, SOURCE_DIR, main

CUPSD = "/usr/sbin/cupsd"
LPADMIN = shutil.which("lpadmin") or "/usr/sbin/lpadmin"
GHOSTSCRIPT = shutil.which("gs")
CARD = os.path.join(SOURCE_DIR, "fuzz", "corpus", "design_file", "v432_PS1_type12.kvx")
PDF_PPD = "/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd"
DPI = 72


class LoopbackPrinter:
    """A socket printer on 127.0.0.1: every connection is one job."""

    def __init__(self):
        self.jobs = []
        self.server = socket.socket()
        self.server.bind(("127.0.0.1", 0))
        self.server.listen(8)
        self.port = self.server.getsockname()[1]
        self.thread = threading.Thread(target=self.serve, daemon=True)
        self.thread.start()

    def serve(self):
        while True:
            try:
                connection, _ = self.server.accept()
            except OSError:
                return
            data = b""
            while True:
                piece = connection.recv(65536)
                if not piece:
                    break
                data += piece
            connection.close()
            self.jobs.append(data)

    def stop(self):
        self.server.close()


class CupsPrintingTest(ScratchTest):
    def setUp(self):
        super().setUp()
        if not os.access(CUPSD, os.X_OK) or not GHOSTSCRIPT:
            self.skipTest("cupsd or Ghostscript is not installed")
        self.printer = LoopbackPrinter()
        self.addCleanup(self.printer.stop)
        self.cups = self.path("cups")
        self.start_scheduler()
        self.environment["CUPS_SERVER"] = self.socket
        # The job on its way to the queue stays in the scratch folder too.
        self.environment["TMPDIR"] = os.path.join(self.cups, "tmp")
        self.queues = {"raw": [], "generic-ps": ["-m", "drv:///sample.drv/generic.ppd"]}
        if os.path.exists(PDF_PPD):
            self.queues["pdf"] = ["-P", PDF_PPD]
        for queue, driver in self.queues.items():
            self.admin("-p", queue, "-E", "-v", "socket://127.0.0.1:%d" % self.printer.port, *driver)
        shutil.copy(CARD, self.path("CARD12.KVX"))

    def start_scheduler(self):
        for folder in ["etc", "spool", "tmp", "cache", "state", "log"]:
            os.makedirs(os.path.join(self.cups, folder))
        # The filters run as lp: they must read the spool and write temporary files.
        for folder, _, _ in os.walk(self.scratch):
            os.chmod(folder, 0o777)
        self.socket = os.path.join(self.cups, "cups.sock")
        with open(os.path.join(self.cups, "etc", "cups-files.conf"), "w") as files:
            for key, folder in [("ServerRoot", "etc"), ("RequestRoot", "spool"), ("TempDir", "tmp"),
                                ("CacheDir", "cache"), ("StateDir", "state")]:
                files.write("%s %s\n" % (key, os.path.join(self.cups, folder)))
            for key, name in [("ErrorLog", "error_log"), ("AccessLog", "access_log"), ("PageLog", "page_log")]:
                files.write("%s %s\n" % (key, os.path.join(self.cups, "log", name)))
            files.write("ServerBin /usr/lib/cups\nDataDir /usr/share/cups\nSystemGroup root\nSandboxing Relaxed\n")
        with open(os.path.join(self.cups, "etc", "cupsd.conf"), "w") as conf:
            conf.write("Listen %s\nLogLevel warn\nWebInterface No\nBrowsing No\nDefaultAuthType None\n"
                       "<Location />\nOrder allow,deny\nAllow all\n</Location>\n"
                       "<Policy default>\n<Limit All>\nOrder allow,deny\nAllow all\n</Limit>\n</Policy>\n"
                       % self.socket)
        said = os.path.join(self.cups, "log", "cupsd.said")
        with open(said, "w") as output:
            self.scheduler = subprocess.Popen([CUPSD, "-f", "-c", os.path.join(self.cups, "etc", "cupsd.conf"),
                                               "-s", os.path.join(self.cups, "etc", "cups-files.conf")],
                                              stdin=subprocess.DEVNULL, stdout=output, stderr=output)
        self.addCleanup(self.stop_scheduler)
        deadline = time.monotonic() + 30
        while not os.path.exists(self.socket):
            if self.scheduler.poll() is not None:
                with open(said, errors="replace") as output:
                    self.skipTest("cupsd cannot run here: " + output.read())
            if time.monotonic() > deadline:
                self.skipTest("cupsd did not open its socket")
            time.sleep(0.05)

    def stop_scheduler(self):
        if self.scheduler.poll() is None:
            self.scheduler.terminate()
            self.scheduler.wait(timeout=30)

    def admin(self, *arguments):
        done = subprocess.run([LPADMIN, "-h", self.socket, *arguments], capture_output=True, text=True,
                              timeout=60)
        self.assertEqual(done.returncode, 0, done.stderr)

    def received(self, count):
        """Waits for the printer to have received `count` jobs."""
        deadline = time.monotonic() + 120
        while len(self.printer.jobs) < count and time.monotonic() < deadline:
            time.sleep(0.1)
        self.assertEqual(len(self.printer.jobs), count, self.log())
        return self.printer.jobs[count - 1]

    def log(self):
        path = os.path.join(self.cups, "log", "error_log")
        if not os.path.exists(path):
            return ""
        with open(path, errors="replace") as f:
            return f.read()[-3000:]

    def render(self, data, name):
        """The first page as a grey map at DPI: (width, height, bytes)."""
        source = self.path(name)
        with open(source, "wb") as f:
            f.write(data)
        target = source + ".pgm"
        done = subprocess.run([GHOSTSCRIPT, "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-dFirstPage=1",
                               "-dLastPage=1", "-sDEVICE=pgmraw", "-r%d" % DPI, "-sOutputFile=" + target, source],
                              capture_output=True, text=True, timeout=120)
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
        with open(target, "rb") as f:
            raw = f.read()
        words, at = [], 0
        while len(words) < 4:
            while raw[at:at + 1].isspace():
                at += 1
            if raw[at:at + 1] == b"#":
                at = raw.index(b"\n", at)
                continue
            end = at
            while not raw[end:end + 1].isspace():
                end += 1
            words.append(raw[at:end])
            at = end
        width, height = int(words[1]), int(words[2])
        return width, height, raw[at + 1:]

    @staticmethod
    def ink_box(page):
        """The smallest box holding every dark dot: left, top, right, bottom."""
        width, height, dots = page
        rows = [y for y in range(height) if min(dots[y * width:(y + 1) * width]) < 128]
        columns = [x for x in range(width) if min(dots[x::width]) < 128]
        return (columns[0], rows[0], columns[-1], rows[-1]) if rows else None

    def test_each_queue_prints_the_piece_whole_at_full_scale(self):
        pieces = [("CARD.KVX", "L"), ("CARD12.KVX", "P")]  # a #10 envelope, a card
        for design, orientation in pieces:
            status, printed, said = self.kvx("print", design, "--orientation", orientation,
                                             "--to", design + ".PS")
            self.assertEqual((status, said), (0, ""))
            with open(self.path(design + ".PS"), "rb") as f:
                expected = self.render(f.read(), design + ".expected")
            self.assertEqual(expected[:2], (612, 792))
            expected_box = self.ink_box(expected)
            self.assertIsNotNone(expected_box)
            for queue in self.queues:
                with self.subTest(design=design, queue=queue):
                    before = len(self.printer.jobs)
                    status, printed, said = self.kvx("print", design, "--orientation", orientation,
                                                     "--queue", queue)
                    self.assertEqual((status, said), (0, ""))
                    self.assertRegex(printed, r"^Sent to CUPS:%s, job [0-9]+\n$" % queue)
                    data = self.received(before + 1)
                    if queue == "raw":
                        self.assertTrue(data.startswith(b"%!PS-Adobe-3.0\n"))
                    page = self.render(data, "%s-%s.received" % (design, queue))
                    self.assertEqual(page[:2], (612, 792))
                    box = self.ink_box(page)
                    self.assertIsNotNone(box)
                    for got, wanted in zip(box, expected_box):
                        self.assertLessEqual(abs(got - wanted), 2, (box, expected_box))

    def test_a_margin_that_cuts_the_fim_is_a_warning(self):
        # A #10 envelope on #10 envelope paper: the FIM at the very edge of
        # the page, where a PostScript driver's queue cannot print.
        with open(self.path("ENV10.PPN"), "w") as paper:
            paper.write("KESTROVA PAPER/NUP FILE FOR VERSION  Version 4.32\nCARD.KVX\nEnvelope-#10 4125  9500\n"
                        "L\n1\n1\nY\n00000\n00000\n00000\n00000\n")
        status, printed, said = self.kvx("check", "CARD.KVX", "--paper", "ENV10.PPN", "--queue", "generic-ps",
                                         "--json")
        self.assertEqual(status, 0, said)
        rules = {rule["id"]: rule for rule in json.loads(printed)["rules"]}
        self.assertEqual(rules["printer.fim_margin"]["result"], "warning")
        self.assertLess(rules["printer.fim_margin"]["value"], 0.5)
        self.assertEqual(rules["paper.fit"]["result"], "pass")
        status, printed, said = self.kvx("print", "CARD.KVX", "--paper", "ENV10.PPN", "--queue", "generic-ps")
        self.assertEqual(status, 0, said)
        self.assertTrue(said.startswith("kvx: warning: CUPS:generic-ps cannot print the top of the page: the FIM "
                                        "would print 0."), said)
        self.received(1)
        # Centred on Letter Landscape the FIM is far from any margin.
        status, printed, said = self.kvx("check", "CARD.KVX", "--orientation", "L", "--queue", "generic-ps",
                                         "--json")
        rules = {rule["id"]: rule for rule in json.loads(printed)["rules"]}
        self.assertEqual(rules["printer.fim_margin"]["result"], "pass")
        # A raw queue knows no margins: nothing to say.
        status, printed, said = self.kvx("check", "CARD.KVX", "--orientation", "L", "--queue", "raw", "--json")
        self.assertNotIn("printer.fim_margin", [rule["id"] for rule in json.loads(printed)["rules"]])

    def test_cups_own_words_say_why_a_job_was_not_taken(self):
        status, printed, said = self.kvx("print", "CARD.KVX", "--orientation", "L", "--queue", "nowhere")
        self.assertEqual(status, 5)
        self.assertEqual(said, "kvx: Kestrova can't print on CUPS:nowhere: The printer or class does not exist.\n")
        self.stop_scheduler()
        status, printed, said = self.kvx("print", "CARD.KVX", "--orientation", "L", "--queue", "raw")
        self.assertEqual(status, 5)
        self.assertEqual(said, "kvx: Kestrova can't print on CUPS:raw: Scheduler is not running.\n")
        self.assertEqual(self.printer.jobs, [])


if __name__ == "__main__":
    main()
