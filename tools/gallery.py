#!/usr/bin/env python3
"""The dialog gallery's page and checks, after tools/gallery.sh ran the
scripts: each run's folder (named as its script) holds the transcript, the
pictures (shots/), standard error, the exit code and the program's inventory
(templates and commands, main/inventory.h). Writes the pictures and
index.html into the output folder, prints one line per template not pictured,
"commands: H of C handled" and "gallery: N of M dialog templates pictured (K
scripts), OUT/index.html"; exits 1 when a script failed or a template that
EXPECTED names is not pictured."""
import argparse
import html
import os
import re
import shutil
import sys

SCREEN = re.compile(r'^\s*screen\s+([A-Za-z0-9_-]+)\s*(#.*)?$')
OPENED = re.compile(r'^dialog (\S+) "((?:[^"\\]|\\.)*)" opened$')
ENDED = re.compile(r'^dialog (\S+) ended ')
# A property sheet shows another page: its pictures are that page's.
PAGE = re.compile(r'^page (\S+)$')
FAILED = re.compile(r'^(?:kwbplat: )?script line (\d+): (.*)$')
# What of a pictured dialog its user cannot read whole (the platform's check
# at each `screen` step): the picture, then "dialog|control ID "text" why".
CUT = re.compile(r'^kwbplat: script line (\d+): screen ([A-Za-z0-9_-]+): ((?:dialog|control) -?\d+) '
                 r'("(?:[^"\\]|\\.)*") (.*)$')


def readLines(path):
    try:
        with open(path, encoding='cp1252', errors='replace') as f:
            return f.read().splitlines()
    except OSError:
        return []


class Run:
    """A run's folder: its pictures as taken in shots/."""

    def source(self, name):
        return os.path.join(self.dir, 'shots', name + '.png')


class Script(Run):
    def __init__(self, path, runs):
        self.path = path
        self.name = os.path.basename(path)
        self.dir = os.path.join(runs, self.name[:-len('.kwbui')])
        self.lines = readLines(path)
        self.online = bool(self.lines) and self.lines[0].strip() == '#! online'
        # Each screen step: its picture's name, its line and the "#:" comment
        # that says how its dialog was opened.
        self.screens = []
        how = ''
        for n, line in enumerate(self.lines, 1):
            text = line.strip()
            if text.startswith('#:'):
                how = text[2:].strip()
            m = SCREEN.match(line)
            if m:
                self.screens.append((m.group(1), n, how))
        self.pictures = []  # (name, template, caption, how)
        self.cuts = []  # (line, picture, "control ID", its quoted text, why)
        self.failures = []

    def fail(self, line, reason):
        where = '%s line %d' % (self.name, line) if line else self.name
        self.failures.append('gallery: %s: %s' % (where, reason))

    def read(self):
        transcript = readLines(os.path.join(self.dir, 'transcript'))
        stderr = readLines(os.path.join(self.dir, 'stderr'))
        for text in stderr:
            m = CUT.match(text)
            if m:
                self.cuts.append((int(m.group(1)), m.group(2), m.group(3), m.group(4), m.group(5)))
        rc = (readLines(os.path.join(self.dir, 'rc')) or ['?'])[0]
        last = transcript[-1] if transcript else '(no transcript)'
        if rc != '0' or last != 'exit 0':
            # The step that failed: the one that was expected when the
            # program waited otherwise, else the one the run ended on.
            for text in [l for l in stderr if FAILED.match(l) and not CUT.match(l)] + [last]:
                m = FAILED.match(text)
                if m:
                    self.fail(int(m.group(1)), m.group(2))
                    break
            else:
                self.fail(0, '%s (exit code %s)' % (last, rc))
        how = {name: (line, h) for name, line, h in self.screens}
        open_ = []
        taken = set()
        for text in transcript:
            m = OPENED.match(text)
            if m:
                open_.append((m.group(1), m.group(2).replace('\\"', '"').replace('\\\\', '\\')))
                continue
            m = ENDED.match(text)
            if m and open_:
                open_.pop()
                continue
            m = PAGE.match(text)
            if m and open_:
                open_[-1] = (m.group(1), open_[-1][1])
                continue
            if text.startswith('note screen: ') and text.endswith('.png'):
                name = text[len('note screen: '):-len('.png')]
                line, h = how.get(name, (0, ''))
                if not open_:
                    self.fail(line, 'the picture %s is taken with no dialog open' % name)
                    continue
                template, caption = open_[-1]
                self.pictures.append((name, template, caption, h))
                taken.add(name)
        if not self.failures:
            for name, line, _ in self.screens:
                if name not in taken:
                    self.fail(line, 'no picture %s was taken' % name)

    def inventory(self):
        return readLines(os.path.join(self.dir, 'inventory'))


class ProgramTests(Run):
    """The program tests of samples/gallery/TESTS (one process): each
    picture with the line ProgramTest::picture wrote for it in shots/pictures
    (name, template, caption, test)."""

    def __init__(self, path, runs):
        self.path = path
        self.name = 'TESTS'
        self.dir = os.path.join(runs, 'TESTS')
        self.online = False
        self.pictures = []
        self.cuts = []
        self.failures = []

    def read(self):
        rc = (readLines(os.path.join(self.dir, 'rc')) or ['?'])[0]
        if rc != '0':
            failed = [l for l in readLines(os.path.join(self.dir, 'stdout')) if l.startswith('[  FAILED  ]')]
            self.failures.append('gallery: TESTS: the program tests failed (exit code %s)%s' %
                                 (rc, ': ' + failed[0] if failed else ''))
            return
        for line in readLines(os.path.join(self.dir, 'shots', 'pictures')):
            f = line.split('\t')
            if len(f) == 4:
                self.pictures.append((f[0], f[1], f[2], 'the program test ' + f[3]))
        if not self.pictures:
            self.failures.append('gallery: TESTS: the program tests took no picture')

    def inventory(self):
        return []


def menuText(text):
    return text.split('\t')[0].replace('&&', '\0').replace('&', '').replace('\0', '&')


def page(scripts, templates, pictured, shown, commands, handled, ids, cuts):
    e = html.escape
    out = ['<!DOCTYPE html>', '<html><head><meta charset="windows-1252"><title>KWB dialog gallery</title>',
           '<style>body{font-family:sans-serif} table{border-collapse:collapse} '
           'td,th{border:1px solid #ccc;padding:2px 6px;text-align:left} .no{color:#a00} '
           'figure{margin:1em 0} figcaption{margin:.3em 0}</style></head><body>',
           '<h1>KWB dialog gallery</h1>',
           '<p>%d of %d dialog templates pictured (%d scripts); commands: %d of %d handled.</p>' %
           (len(shown), len(templates), len(scripts), len(handled), len(ids)),
           '<h2>Dialog templates</h2>', '<table><tr><th>module</th><th>template</th><th>caption</th><th>picture</th></tr>']
    for module, name, caption in templates:
        shot = pictured.get(name.upper())
        cell = '<a href="%s.png">%s.png</a>' % (e(shot), e(shot)) if shot else '<span class="no">not pictured yet</span>'
        out.append('<tr><td>%s</td><td>%s</td><td>%s</td><td>%s</td></tr>' % (e(module), e(name), e(caption), cell))
    out.append('</table>')
    for s in scripts:
        out.append('<h2 id="%s">%s%s</h2>' % (e(s.name), e(s.name), ' (online)' if s.online else ''))
        for name, template, caption, how in s.pictures:
            out.append('<figure><figcaption><b>%s</b> &ldquo;%s&rdquo;%s</figcaption><img src="%s.png" alt="%s">'
                       '</figure>' % (e(template), e(caption), ': ' + e(how) if how else '', e(name), e(name)))
    out.append('<h2>Texts cut</h2>')
    if not cuts:
        out.append('<p>None: every pictured dialog fits the screen and every control its text.</p>')
    else:
        out.append('<table><tr><th>picture</th><th>what</th><th>why</th><th>known</th></tr>')
        for picture, what, why, known in cuts:
            out.append('<tr><td><a href="%s.png">%s</a></td><td>%s</td><td>%s</td><td>%s</td></tr>' %
                       (e(picture), e(picture), e(what), e(why), e(known) if known else '<span class="no">new</span>'))
        out.append('</table>')
    out.append('<h2>Commands</h2>')
    out.append('<table><tr><th>menu</th><th>item</th><th>id</th><th>dispatcher</th></tr>')
    for menu, cid, state, text in commands:
        mark = 'handled' if state == 'handled' else '<span class="no">no handler</span>'
        out.append('<tr><td>%s</td><td>%s</td><td>%s</td><td>%s</td></tr>' %
                   (e(menuText(menu)), e(menuText(text)), cid, mark))
    out.append('</table></body></html>')
    return '\n'.join(out) + '\n'


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--runs', required=True)
    ap.add_argument('--out', required=True)
    ap.add_argument('--expected', required=True)
    ap.add_argument('--cut', help='the texts known to be cut, each a dialog\'s own fault')
    ap.add_argument('--update', action='store_true')
    ap.add_argument('--some', action='store_true', help='some scripts only: EXPECTED is not checked')
    ap.add_argument('scripts', nargs='+')
    a = ap.parse_args()
    scripts = [ProgramTests(p, a.runs) if os.path.basename(p) == 'TESTS' else Script(p, a.runs) for p in a.scripts]
    # The scripts' pictures name themselves first; a program test's picture
    # of a name a script took too is shown as NAME-program.
    scripts.sort(key=lambda s: isinstance(s, ProgramTests))
    failures = []
    templates = {}
    commands = {}
    pictured = {}  # template (upper case) -> picture name
    names = {}
    for s in scripts:
        s.read()
        failures += s.failures
        for line in s.inventory():
            f = line.split('\t')
            if f[0] == 'template' and len(f) == 4:
                templates[(f[1], f[2])] = f[3]
            elif f[0] == 'command' and len(f) == 5:
                commands[(f[1], f[2], f[4])] = f[3]
        kept = []
        for name, template, caption, how in s.pictures:
            shown_as = name + '-program' if isinstance(s, ProgramTests) and name in names else name
            if shown_as in names:
                failures.append('gallery: %s: the picture %s is also taken by %s' % (s.name, name, names[shown_as]))
                continue
            names[shown_as] = s.name
            shutil.copyfile(s.source(name), os.path.join(a.out, shown_as + '.png'))
            pictured.setdefault(template.upper(), shown_as)
            kept.append((shown_as, template, caption, how))
        s.pictures = kept
    rows = sorted((m, n, c) for (m, n), c in templates.items())
    known = {n.upper() for _, n, _ in rows}
    # Only a run with a script reads the registered templates.
    if not failures and rows:
        for t in sorted(set(pictured) - known):
            failures.append('gallery: the pictured dialog %s is no registered template' % t)
    cmds = sorted((m, int(i), st, t) for (m, i, t), st in commands.items())
    ids = {i for _, i, _, _ in cmds}
    handled = {i for _, i, st, _ in cmds if st == 'handled'}
    shown = {t for t in pictured if t in known}
    # "PICTURE control ID  # why": a cut its dialog's owner is to mend.
    knownCuts = {}
    for line in readLines(a.cut) if a.cut else []:
        body, _, why = line.partition('#')
        f = body.split()
        if len(f) == 3:
            knownCuts[(f[0], f[1] + ' ' + f[2])] = why.strip() or 'known'
    cutRows = []
    seenCuts = set()
    for s in scripts:
        for line, picture, what, text, why in s.cuts:
            key = (picture, what)
            seenCuts.add(key)
            cutRows.append((picture, what + ' ' + text, why, knownCuts.get(key, '')))
            if key not in knownCuts:
                failures.append('gallery: %s line %d: %s: %s %s %s' % (s.name, line, picture, what, text, why))
    if not a.some:
        for picture, what in sorted(set(knownCuts) - seenCuts):
            failures.append('gallery: %s %s is cut no more: take it out of %s' % (picture, what, a.cut))
    with open(os.path.join(a.out, 'index.html'), 'w', encoding='cp1252', errors='replace') as f:
        f.write(page(scripts, rows, pictured, shown, cmds, handled, ids, cutRows))
    # "# " opens a comment; "#1207" names a template by number.
    expected = [l.strip() for l in readLines(a.expected) if l.strip() and not l.startswith('# ')]
    if a.update:
        if failures:
            failures.append('gallery: %s is kept while a script fails' % a.expected)
        else:
            with open(a.expected, 'w') as f:
                f.write('# The dialog templates the gallery pictures (tools/gallery.sh --update).\n')
                f.write(''.join(n + '\n' for n in sorted({n for _, n, _ in rows if n.upper() in shown})))
    elif not a.some:
        for t in expected:
            if t.upper() not in shown:
                failures.append('gallery: %s is pictured no more (samples/gallery/EXPECTED); after a change on '
                                'purpose run tools/gallery.sh --update' % t)
    for line in failures:
        print(line, file=sys.stderr)
    sys.stderr.flush()
    for m, n, c in rows:
        if n.upper() not in shown:
            print('not pictured: %s %s "%s"' % (m, n, c))
    print('commands: %d of %d handled' % (len(handled), len(ids)))
    page_ = os.path.join(a.out, 'index.html')
    shownPath = os.path.relpath(page_)
    print('gallery: %d of %d dialog templates pictured (%d scripts), %s' %
          (len(shown), len(rows), len(scripts), page_ if shownPath.startswith('..') else shownPath))
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
