#!/usr/bin/env python3
"""The program in a real window: KWB on a copy of the bundled sample with
KWB_DISPLAY=sdl on the X display it is given (CTest runs it under xvfb-run),
driven by real X input through xdotool.

  display.py [--xvfb] PROGRAM FILETOOL SAMPLE WORKDIR

On the display of $DISPLAY, or with --xvfb under an X server of its own
(xvfb-run).
Three runs, each with a platform root of its own under WORKDIR:
  print     File > Print Diagram by clicks, Enter on the print dialog, the
            close box and Enter on the exit question: exit 0 and one job in
            the spool; an xwd picture of the root window once the sample is
            open equals, inside the program's window, the program's own
            picture of its screen (KWB_DISPLAY_PNG) at that moment.
  keyboard  Alt+F opens the File menu (P then chooses Print Diagram), Escape
            cancels the print dialog, the Titles and Footnotes dialog takes a
            new title typed as real keys, File > Save and File > Exit by
            keys: the saved file carries the title, the spool no job.
  cascade   two zooms in saved as the named view "Top half" (View > Save
            Named View by its keys), one more zoom, then View > Restore Named
            View > Top half by clicks on the title, the item (its submenu
            opens) and the view: the diagram shows again as in the view
            saved.
  controls  the Save Named View dialog twice: a name typed, then its combo
            box's arrow clicked, the name chosen from the list it drops, its
            first word taken by a double click and typed over; Locate >
            CHPID... scrolled by the wheel over its list: both names are
            in the file saved, and the list shows other rows.
  abort     File > Print Diagram of every page, and a click on Cancel in
            the abort dialog once two pages are in the spool: the job ends
            there, aborted, with the pages printed so far.
  idle      the program open and nothing happening uses under 1 % of a CPU
            over five seconds (/proc/PID/stat).
Exits 0 when all pass, 1 otherwise, 77 when xdotool or xwd is missing.
"""
import os
import shutil
import struct
import subprocess
import sys
import time
import zlib

SCREEN = (1024, 768)
# Where things stand on the program's screen, which its window shows 1:1
# (the virtual screen's layout is fixed by the stock and dialog fonts, the
# dialog templates and the frame's place): the logon's Standalone button, the
# frame's File title, the File drop-down's Print Diagram... row and the
# frame's close box.
LOGIN_STANDALONE = (627, 327)
FILE_TITLE = (50, 63)
PRINT_ITEM = (120, 332)
CLOSE_BOX = (817, 44)
# The View title, its "Restore Named View" row and the first row of the
# submenu that row opens beside the drop-down.
VIEW_TITLE = (112, 63)
RESTORE_NAMED_VIEW = (200, 272)
FIRST_NAMED_VIEW = (420, 272)
WAIT = 30.0  # seconds any one state may take to come
CHANGE_WAIT = 5.0  # seconds an action may take to show on the screen


def fail(message):
    print("display: " + message, file=sys.stderr)
    return False


def xdotool(*args):
    subprocess.run(["xdotool", *[str(a) for a in args]], check=True)


def read_xwd(path):
    """The root window's picture as rows of (r, g, b), from an xwd file of a
    24-bit screen in ZPixmap form (pixels of 24 or 32 bits, their masks in
    the header)."""
    data = open(path, "rb").read()
    if len(data) < 100:
        raise ValueError("xwd file too short")
    fields = struct.unpack(">25I", data[:100])
    header_size, version, fmt, depth, width, height = fields[:6]
    byte_order, bits_per_pixel, bytes_per_line = fields[7], fields[11], fields[12]
    red_mask, green_mask, blue_mask, ncolors = fields[14], fields[15], fields[16], fields[19]
    if version != 7 or fmt != 2 or depth != 24 or bits_per_pixel not in (24, 32):
        raise ValueError("xwd file of a kind not read here (version %d, format %d, depth %d, %d bits a pixel)" %
                         (version, fmt, depth, bits_per_pixel))
    size = bits_per_pixel // 8
    start = header_size + ncolors * 12
    if bytes_per_line < width * size or len(data) < start + bytes_per_line * height:
        raise ValueError("xwd file shorter than its header says")
    order = "little" if byte_order == 0 else "big"

    def shift(mask):
        return (mask & -mask).bit_length() - 1

    rs, gs, bs = shift(red_mask), shift(green_mask), shift(blue_mask)
    rows = []
    for y in range(height):
        line = data[start + y * bytes_per_line:start + y * bytes_per_line + width * size]
        px = [int.from_bytes(line[i:i + size], order) for i in range(0, len(line), size)]
        rows.append([((p & red_mask) >> rs, (p & green_mask) >> gs, (p & blue_mask) >> bs) for p in px])
    return width, height, rows


def read_png(path):
    """An 8-bit RGBA PNG, as the platform writes them, as rows of (r, g, b)."""
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("no PNG file")
    pos, idat, width, height = 8, b"", 0, 0
    while pos + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, bits, colour = struct.unpack(">IIBB", body[:10])
            if bits != 8 or colour != 6:
                raise ValueError("PNG file of a kind not read here")
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * 4
    rows, prev = [], bytearray(stride)
    for y in range(height):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - 4] if i >= 4 else 0
            b = prev[i]
            c = prev[i - 4] if i >= 4 else 0
            if f == 1:
                line[i] = (line[i] + a) & 0xFF
            elif f == 2:
                line[i] = (line[i] + b) & 0xFF
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 0xFF
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[i] = (line[i] + pred) & 0xFF
        rows.append([tuple(line[x * 4:x * 4 + 3]) for x in range(width)])
        prev = line
    return width, height, rows


class Run:
    """One start of the program with a platform root of its own."""

    def __init__(self, name, program, sample, workdir):
        self.dir = os.path.join(workdir, name)
        shutil.rmtree(self.dir, ignore_errors=True)
        os.makedirs(os.path.join(self.dir, "root"))
        self.file = os.path.join(self.dir, "sample.kwb")
        shutil.copyfile(sample, self.file)
        self.picture = os.path.join(self.dir, "screen.png")
        # The screen fixed at 1024 x 768, one desktop pixel a point: the
        # clicks below land where its pictures put things.
        env = dict(os.environ, KWB_PLATFORM_ROOT=os.path.join(self.dir, "root"), KWB_DISPLAY="sdl",
                   KWB_DISPLAY_PNG=self.picture, KWB_SCREEN="1024x768", KWB_SCALE="1")
        env.pop("KWB_UI_SCRIPT", None)
        self.log = open(os.path.join(self.dir, "program.err"), "w")
        self.proc = subprocess.Popen([program, self.file], env=env, stdin=subprocess.DEVNULL,
                                     stdout=self.log, stderr=self.log)
        self.window = None
        self.origin = (0, 0)

    def find_window(self):
        """The program's window and where it stands on the root window."""
        deadline = time.monotonic() + WAIT
        while time.monotonic() < deadline:
            found = subprocess.run(["xdotool", "search", "--pid", str(self.proc.pid)], capture_output=True,
                                   text=True).stdout.split()
            for w in found:
                geo = subprocess.run(["xdotool", "getwindowgeometry", "--shell", w], capture_output=True,
                                     text=True).stdout
                values = dict(line.split("=", 1) for line in geo.split() if "=" in line)
                if (int(values.get("WIDTH", 0)), int(values.get("HEIGHT", 0))) == SCREEN:
                    self.window = w
                    self.origin = (int(values["X"]), int(values["Y"]))
                    return True
            time.sleep(0.2)
        return False

    def title(self):
        return subprocess.run(["xdotool", "getwindowname", self.window], capture_output=True,
                              text=True).stdout.strip()

    def wait_title(self, part):
        deadline = time.monotonic() + WAIT
        while time.monotonic() < deadline:
            if part in self.title():
                return True
            time.sleep(0.2)
        return False

    def stamp(self):
        try:
            return os.stat(self.picture).st_mtime_ns
        except FileNotFoundError:
            return None

    def settle(self, before=None):
        """Waits until the screen has stood still for a moment: the picture
        the program keeps of what it shows no longer changes. After an
        action (before: the picture's stamp when it was sent) it first waits
        a while for the picture to change: on a busy machine the program may
        not have taken the input yet when the half second of stillness has
        passed, and an action with nothing to show waits that while only.
        An action that ended the program has nothing more to show."""
        if before is not None:
            deadline = time.monotonic() + CHANGE_WAIT
            while self.stamp() == before and time.monotonic() < deadline and self.proc.poll() is None:
                time.sleep(0.05)
        deadline = time.monotonic() + WAIT
        last, since = None, time.monotonic()
        while time.monotonic() < deadline:
            if self.proc.poll() is not None:
                return True
            stamp = self.stamp()
            if stamp != last:
                last, since = stamp, time.monotonic()
            elif stamp is not None and time.monotonic() - since >= 0.5:
                return True
            time.sleep(0.1)
        return False

    def click(self, point):
        xdotool("mousemove", "--sync", self.origin[0] + point[0], self.origin[1] + point[1])
        before = self.stamp()
        xdotool("click", 1)
        self.settle(before)

    def key(self, *keys):
        for k in keys:
            before = self.stamp()
            xdotool("key", "--window", self.window, k)
            self.settle(before)

    def last_key(self, k):
        """The key that ends the program: the program may act on its press
        and close the window before xdotool sends the release, which xdotool
        then reports as a failure (BadWindow). Whether the program ended,
        and how, is for ended() to tell."""
        subprocess.run(["xdotool", "key", "--window", self.window, k], stderr=subprocess.DEVNULL)
        self.settle()

    def type(self, text):
        before = self.stamp()
        xdotool("type", "--window", self.window, "--delay", 50, text)
        self.settle(before)

    def end(self):
        try:
            return self.proc.wait(timeout=WAIT)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
            return None

    def wait_job_done(self):
        deadline = time.monotonic() + 4 * WAIT
        while time.monotonic() < deadline and self.proc.poll() is None:
            spool = os.path.join(self.dir, "root", "spool")
            manifests = [os.path.join(spool, job, "manifest") for job in self.jobs()]
            if any(("status=done" in text or "status=aborted" in text)
                   for text in (open(m).read() for m in manifests if os.path.exists(m))):
                break
            time.sleep(0.2)
        self.settle()

    def pages(self):
        """The pages spooled so far, of every job."""
        spool = os.path.join(self.dir, "root", "spool")
        return [f for job in self.jobs() for f in os.listdir(os.path.join(spool, job)) if f.endswith(".png")]

    def jobs(self):
        spool = os.path.join(self.dir, "root", "spool")
        return sorted(os.listdir(spool)) if os.path.isdir(spool) else []


def open_sample(run):
    """Past the splash (Enter) and the logon (Standalone) to the sample."""
    if not run.find_window():
        return fail("the program opened no window of the screen's size")
    run.settle()
    # The keyboard goes where the pointer is: no window manager gives focus.
    xdotool("mousemove", "--sync", run.origin[0] + 10, run.origin[1] + SCREEN[1] - 10)
    run.key("Return")
    run.click(LOGIN_STANDALONE)
    if not run.wait_title("(SAMPLE)"):
        return fail("the sample did not open: the window reads " + repr(run.title()))
    return run.settle() or fail("the screen does not settle")


def same_as_the_programs_picture(run):
    before = os.stat(run.picture).st_mtime_ns
    shot = os.path.join(run.dir, "root.xwd")
    with open(shot, "wb") as out:
        subprocess.run(["xwd", "-root", "-silent"], stdout=out, check=True)
    if os.stat(run.picture).st_mtime_ns != before:
        return fail("the screen changed while the root window was taken")
    _, _, root = read_xwd(shot)
    width, height, own = read_png(run.picture)
    if (width, height) != SCREEN:
        return fail("the program's picture is %dx%d" % (width, height))
    ox, oy = run.origin
    for y in range(height):
        if root[oy + y][ox:ox + width] != own[y]:
            x = next(i for i in range(width) if root[oy + y][ox + i] != own[y][i])
            return fail("the window shows %s at (%d, %d) where the program's picture has %s" %
                        (root[oy + y][ox + x], x, y, own[y][x]))
    return True


def ended(run, what):
    code = run.end()
    if code != 0:
        return fail("%s: the program ended with %s (standard error in %s)" % (what, code, run.log.name))
    return True


def close(run):
    """The window's close box and Yes to the exit question, whose default is
    No: Shift+Tab goes to Yes."""
    run.click(CLOSE_BOX)
    run.key("shift+Tab")
    run.last_key("Return")


def print_run(program, sample, workdir):
    run = Run("print", program, sample, workdir)
    ok = open_sample(run) and same_as_the_programs_picture(run)
    if ok:
        run.click(FILE_TITLE)
        run.click(PRINT_ITEM)
        run.key("Return")
        # The screen stays live while the job prints: the close box waits
        # for its end.
        run.wait_job_done()
        close(run)
    ok = ended(run, "print") and ok
    jobs = run.jobs()
    if ok and len(jobs) != 1:
        ok = fail("the spool holds %s, not one job" % jobs)
    if ok and not any(f.endswith(".png") for f in os.listdir(os.path.join(run.dir, "root", "spool", jobs[0]))):
        ok = fail("the job has no page")
    return ok


def keyboard_run(program, filetool, sample, workdir):
    run = Run("keyboard", program, sample, workdir)
    ok = open_sample(run)
    if ok:
        # File > Print Diagram by its keys, and Escape cancels its dialog.
        run.key("alt+f", "g", "Escape")
        # Edit > Titles & Footnotes: F is also the mnemonic of an item above
        # it, so the second F selects it and Enter chooses it; the title
        # field comes selected.
        run.key("alt+e", "f", "f", "Return")
        run.type("Desk test")
        run.key("Return", "alt+f", "s", "alt+f", "x", "shift+Tab")
        run.last_key("Return")
    ok = ended(run, "keyboard") and ok
    if ok and run.jobs():
        ok = fail("Escape on the print dialog printed %s" % run.jobs())
    if ok:
        shown = subprocess.run([filetool, "show", run.file], capture_output=True, text=True,
                               env=dict(os.environ, KWB_PLATFORM_ROOT=os.path.join(run.dir, "root"))).stdout
        if "Desk test" not in shown:
            ok = fail("the saved file does not carry the title typed")
    return ok


def screen_rows(run, name):
    """The program's picture of its screen, as rows of (r, g, b), kept as
    NAME.png in the run's folder."""
    shutil.copyfile(run.picture, os.path.join(run.dir, name + ".png"))
    return read_png(run.picture)[2]


# The Save Named View dialog's combo box: its field's first word and its
# arrow, and the first row of the list it drops; the rows of the Locate
# dialog's list and the abort dialog's Cancel button.
NAME_FIELD = (70, 131)
NAME_ARROW = (231, 131)
NAME_FIRST_ROW = (100, 149)
LOCATE_ROWS = (237, 122, 677, 190)
ABORT_CANCEL = (234, 263)

# Inside the diagram's window, clear of its scroll bars and frame.
DIAGRAM = (60, 110, 790, 590)


def ink(rows):
    """The pixels of the diagram that are not paper."""
    left, top, right, bottom = DIAGRAM
    return sum(1 for y in range(top, bottom) for p in rows[y][left:right] if p != (255, 255, 255))


def same_view(a, b):
    """Whether two pictures show the diagram at one zoom: as much ink within
    2 %. A view restored centres on the point it kept, which may land a
    pixel beside where it stood, and the lines round a little differently
    there, so the pictures are not equal pixel for pixel."""
    return abs(ink(a) - ink(b)) <= 0.02 * ink(a)


def cascade_run(program, sample, workdir):
    run = Run("cascade", program, sample, workdir)
    ok = open_sample(run)
    if ok:
        # End is View > Zoom In; S twice selects Save Named View, past Show
        # selected connections.
        run.key("End", "End", "alt+v", "s", "s", "Return")
        run.type("Top half")
        run.key("Return")
        saved = screen_rows(run, "saved")
        run.key("End")
        if same_view(saved, screen_rows(run, "zoomed")):
            ok = fail("the third zoom left the screen as it was")
        run.click(VIEW_TITLE)
        run.click(RESTORE_NAMED_VIEW)
        run.click(FIRST_NAMED_VIEW)
        if ok and not same_view(saved, screen_rows(run, "restored")):
            ok = fail("View > Restore Named View > Top half did not bring the view saved back (%s)" %
                      os.path.join(run.dir, "restored.png"))
        close(run)
    return ended(run, "cascade") and ok


def region(rows, box):
    left, top, right, bottom = box
    return [row[left:right] for row in rows[top:bottom]]


def controls_run(program, sample, workdir):
    run = Run("controls", program, sample, workdir)
    ok = open_sample(run)
    if ok:
        # View > Save Named View (S twice selects it) and a name typed.
        run.key("alt+v", "s", "s", "Return")
        run.type("Bottom half")
        run.key("Return")
        # Again: the arrow drops the names, a click takes the first; a
        # double click on its first word selects it with its blank, and
        # what is typed replaces it.
        run.key("alt+v", "s", "s", "Return")
        run.click(NAME_ARROW)
        screen_rows(run, "dropped")
        run.click(NAME_FIRST_ROW)
        xdotool("mousemove", "--sync", run.origin[0] + NAME_FIELD[0], run.origin[1] + NAME_FIELD[1])
        before = run.stamp()
        xdotool("click", "--repeat", 2, "--delay", 80, 1)
        run.settle(before)
        run.type("Top ")
        screen_rows(run, "typed")
        run.key("Return")
        # Locate > CHPID...: more CHPIDs than the list has rows; the wheel
        # over the list brings others.
        run.key("alt+l", "h")
        listed = region(screen_rows(run, "located"), LOCATE_ROWS)
        xdotool("mousemove", "--sync", run.origin[0] + 337, run.origin[1] + 164)
        before = run.stamp()
        xdotool("click", "--repeat", 3, "--delay", 50, 5)
        run.settle(before)
        if region(screen_rows(run, "wheeled"), LOCATE_ROWS) == listed:
            ok = fail("the wheel over the list of CHPIDs did not scroll it")
        run.key("Escape", "alt+f", "s")
        close(run)
    ok = ended(run, "controls") and ok
    if ok:
        # The file keeps a named view's name as its bytes.
        saved = open(run.file, "rb").read()
        for name in (b"Bottom half", b"Top half"):
            if name not in saved:
                ok = fail("the saved file has no named view %r" % name.decode())
    return ok


def abort_run(program, sample, workdir):
    run = Run("abort", program, sample, workdir)
    ok = open_sample(run)
    if ok:
        run.key("alt+f", "g")
        xdotool("key", "--window", run.window, "Return")
        deadline = time.monotonic() + WAIT
        while len(run.pages()) < 2 and time.monotonic() < deadline and run.proc.poll() is None:
            time.sleep(0.01)
        shutil.copyfile(run.picture, os.path.join(run.dir, "printing.png"))
        run.click(ABORT_CANCEL)
        if len(run.pages()) >= 20:
            ok = fail("the whole job printed before Cancel: %d pages" % len(run.pages()))
        close(run)
    ok = ended(run, "abort") and ok
    jobs = run.jobs()
    if ok and len(jobs) != 1:
        ok = fail("the spool holds %s, not one job" % jobs)
    if ok:
        manifest = open(os.path.join(run.dir, "root", "spool", jobs[0], "manifest")).read()
        pages = len(run.pages())
        print("display: abort, the job ended with %d pages spooled" % pages)
        if "status=aborted" not in manifest or not 2 <= pages < 20:
            ok = fail("the job was not cancelled after its second page: %s" % manifest.replace("\n", "; "))
    return ok


def idle_run(program, sample, workdir):
    run = Run("idle", program, sample, workdir)
    ok = open_sample(run)
    if ok:
        def ticks():
            fields = open("/proc/%d/stat" % run.proc.pid).read().rsplit(")", 1)[1].split()
            return int(fields[11]) + int(fields[12])

        hz = os.sysconf("SC_CLK_TCK")
        start, began = ticks(), time.monotonic()
        time.sleep(5)
        used = (ticks() - start) / hz / (time.monotonic() - began)
        print("display: idle, the program used %.2f %% of a CPU" % (100 * used))
        if used >= 0.01:
            ok = fail("idle, the program used %.2f %% of a CPU" % (100 * used))
        # Closed as a user closes it: a SIGTERM asks the program to end its
        # session, which waits for the user's answer, and the run's end
        # then waited out its whole time.
        close(run)
    return ended(run, "idle") and ok


def main():
    args = sys.argv[1:]
    xvfb = args[:1] == ["--xvfb"]
    if xvfb:
        args = args[1:]
    if len(args) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    for tool in ("xvfb-run", "xdotool", "xwd") if xvfb else ("xdotool", "xwd"):
        if not shutil.which(tool):
            print("display: %s is not installed; skipped" % tool)
            return 77
    if xvfb:
        # An X server of its own, its screen larger than the program's.
        return subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", sys.executable, __file__, *args],
                              stdin=subprocess.DEVNULL).returncode
    program, filetool, sample, workdir = args
    results = {"print": print_run(program, sample, workdir),
               "keyboard": keyboard_run(program, filetool, sample, workdir),
               "cascade": cascade_run(program, sample, workdir),
               "controls": controls_run(program, sample, workdir),
               "abort": abort_run(program, sample, workdir),
               "idle": idle_run(program, sample, workdir)}
    for name, ok in results.items():
        print("display: %s %s" % (name, "passed" if ok else "FAILED"))
    return 0 if all(results.values()) else 1


if __name__ == "__main__":
    sys.exit(main())
