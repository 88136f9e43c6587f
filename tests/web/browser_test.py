#!/usr/bin/env python3
"""The web build played in a real browser: Debian's chromium, headless, drawing WebGL 2 in
software (SwiftShader), driven over the DevTools protocol.

    browser_test.py BUILD_DIR OUTPUT_DIR SKYRAID SAVE_DATA_DIR

BUILD_DIR holds the built page (index.html, skyraid.js, skyraid.wasm), served from a copy by
scripts/serve_web.py as ./play --web serves it; screenshots of the menu and the stage, the
exported save and the measured figures go to OUTPUT_DIR. The browser is a phone, 390 × 844 CSS
pixels at 3 device pixels each (and turned, 844 × 390), with a notch and a home indicator. SKYRAID is
the desktop program, which must read the exported save; SAVE_DATA_DIR holds the reference
save files that are imported. Exit status 0 when every
check passed, 1 otherwise, 77 when the page has not been built (ctest reports a skip).
The chromium binary is found on PATH (chromium, chromium-browser) unless SKYRAID_CHROMIUM names it.
"""
import base64
import gzip
import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import zlib

import websocket

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'scripts'))
import serve_web  # noqa: E402

VIEW = (390, 844)     # CSS pixels, a portrait phone
PIXEL_RATIO = 3.0     # canvas pixels per CSS pixel
# A notch above and a home indicator below; turned, the notch on the left and room kept on both sides.
PORTRAIT_INSETS = {'top': 47, 'bottom': 34, 'left': 0, 'right': 0}
LANDSCAPE_INSETS = {'top': 0, 'bottom': 21, 'left': 47, 'right': 47}
# Links to measure on: a returning player's slow 3G, and a first visit's 9 Mbit/s.
SLOW_3G = {'latency': 400, 'downloadThroughput': 400_000 / 8, 'uploadThroughput': 400_000 / 8}
FAST_LINK = {'latency': 20, 'downloadThroughput': 9_000_000 / 8, 'uploadThroughput': 9_000_000 / 8}
UNTHROTTLED = {'latency': 0, 'downloadThroughput': -1, 'uploadThroughput': -1}
FIRST_VISIT_BYTES = 1_000_000
FIRST_FRAME_MS = 1500
CACHED_START_MS = 5000  # on slow 3G, with every file kept
START = 'Managers/UI/StartMenu/LevelSelect/StartButton'
REDEEM_BUTTON = 'Managers/UI/StartMenu/RedeemButton'
PAUSE_BUTTON = 'Managers/UI/InGame/PauseButton'
REDEEM_FIELD = 'Managers/UI/Redeem/Code'
SKILL_BUTTONS = tuple(f'Managers/UI/Controls/SkillButton{i}' for i in (1, 2, 3))
STICK_BASE = 'Managers/UI/Controls/JoyStickBase'
SHOP_BUTTON = 'Managers/UI/StartMenu/ShopButton'
ACHIEVEMENTS_BUTTON = 'Managers/MenuBar/AchievementsButton'
ACHIEVEMENTS_CLOSE = 'Managers/UI/Achievements/CloseButton'
ALL_KEPT = ('caches.keys().then(names => names.length === 1 && names[0].startsWith("skyraid-") && '
            'caches.open(names[0]).then(c => c.keys()).then(k => k.length >= 7))')  # the one build's files
QUIT_BUTTON = 'Managers/UI/StartMenu/QuitButton'
OPTIONS_BUTTON = 'Managers/MenuBar/OptionsButton'
OPTIONS_PANEL = 'Managers/UI/Options/Panel'
KEPT_ENTRY = '(history.state !== null && history.state.skyraidPanel === true)'  # the page's entry for a panel
REDEEM_CODE = 'cloudNineWing'
REDEEM_MONEY = 3000


class Failure(Exception):
    pass


def check(condition, what):
    if not condition:
        raise Failure(what)


def find_chromium():
    named = os.environ.get('SKYRAID_CHROMIUM')
    if named:
        return named
    for name in ('chromium', 'chromium-browser'):
        found = shutil.which(name)
        if found:
            return found
    raise Failure('chromium is not installed (apt-get install chromium), nor named by SKYRAID_CHROMIUM')


class CountingWriter:
    """The socket's writer, adding up the bytes sent: what went over the wire."""

    def __init__(self, writer, counter):
        self.writer, self.counter = writer, counter

    def write(self, data):
        self.counter.add(len(data))
        return self.writer.write(data)

    def __getattr__(self, name):
        return getattr(self.writer, name)


class ByteCounter:
    """The bytes the server sent, and the paths asked for."""

    def __init__(self):
        self.lock, self.total, self.paths = threading.Lock(), 0, []

    def add(self, count):
        with self.lock:
            self.total += count

    def asked(self, path):
        with self.lock:
            self.paths.append(path)


def serve(directory, counter):
    class Counted(serve_web.QuietPageHandler):
        def setup(self):
            super().setup()
            self.wfile = CountingWriter(self.wfile, counter)

        def send_head(self):
            counter.asked(self.path.split('?')[0])
            return super().send_head()
    server = serve_web.server(directory, handler=Counted)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


class Page:
    """One browser tab over the DevTools protocol: commands, and the events they bring."""

    def __init__(self, url):
        self.socket = websocket.create_connection(url, timeout=60, suppress_origin=True)
        self.next_id = 0
        self.events = []

    def send(self, method, **params):
        self.next_id += 1
        self.socket.send(json.dumps({'id': self.next_id, 'method': method, 'params': params}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get('id') == self.next_id:
                if 'error' in message:
                    raise Failure(f'{method}: {message["error"]}')
                return message.get('result', {})
            if 'method' in message:
                self.events.append(message)

    def evaluate(self, expression, await_promise=False):
        result = self.send('Runtime.evaluate', expression=expression, returnByValue=True, awaitPromise=await_promise)
        if 'exceptionDetails' in result:
            raise Failure(f'{expression}: {result["exceptionDetails"]}')
        return result['result'].get('value')

    def wait_for(self, expression, what, seconds=20.0):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            value = self.evaluate(expression, await_promise=True)
            if value:
                return value
            time.sleep(0.05)
        raise Failure(f'timed out waiting for {what}')

    def frames(self, count):
        """Waits until the game has run `count` more frames."""
        start = self.report()['engine']['framesRun']
        self.wait_for(f'Module.report().engine.framesRun >= {start + count}', f'{count} frames')

    def report(self):
        return self.evaluate('Module.report()')

    def widget(self, path):
        """A shown widget's centre, in CSS pixels from the page's top left."""
        box = self.widget_box(path)
        return (box['left'] + box['right']) / 2, (box['top'] + box['bottom']) / 2

    def box_of(self, path):
        """A shown widget's rectangle in CSS pixels from the page's top left, or None."""
        return self.evaluate(f'JSON.parse(Module.UTF8ToString(Module.ccall("skyraidWidgetBox", "number", '
                             f'["string"], [{json.dumps(path)}])))')

    def widget_box(self, path):
        box = self.box_of(path)
        check(box is not None, f'no widget {path} on the screen')
        return box

    def shown(self, path):
        return self.box_of(path) is not None

    def touch(self, kind, points):
        """kind: touchStart, touchMove, touchEnd; points: {id: (x, y)} held after the event."""
        self.send('Input.dispatchTouchEvent', type=kind,
                  touchPoints=[{'x': x, 'y': y, 'id': i} for i, (x, y) in points.items()])

    KEY_CODES = {'Backspace': 8, 'Enter': 13, 'Escape': 27, 'ArrowLeft': 37, 'ArrowUp': 38, 'ArrowRight': 39,
                 'ArrowDown': 40}

    def key(self, name, down=True, up=True, repeats=0):
        """Presses (down), holds while it repeats `repeats` times, and releases (up) a key, as a keyboard sends it."""
        event = {'key': name, 'code': name, 'windowsVirtualKeyCode': self.KEY_CODES[name]}
        if down:
            self.send('Input.dispatchKeyEvent', type='rawKeyDown', **event)
        for _ in range(repeats):
            self.send('Input.dispatchKeyEvent', type='rawKeyDown', autoRepeat=True, **event)
        if up:
            self.send('Input.dispatchKeyEvent', type='keyUp', **event)

    def tap(self, x, y):
        self.touch('touchStart', {1: (x, y)})
        self.frames(2)
        self.touch('touchEnd', {})
        self.frames(2)

    def screenshot(self, path):
        data = base64.b64decode(self.send('Page.captureScreenshot', format='png')['data'])
        with open(path, 'wb') as f:
            f.write(data)
        return data

    def console_lines(self):
        """(level, first argument) of every console call so far."""
        return [(e['params']['type'], str(e['params']['args'][0].get('value', '')))
                for e in self.events if e['method'] == 'Runtime.consoleAPICalled' and e['params'].get('args')]

    def errors(self):
        found = []
        for event in self.events:
            method, params = event['method'], event.get('params', {})
            if method == 'Runtime.exceptionThrown':
                found.append(params['exceptionDetails'].get('exception', {}).get('description')
                             or params['exceptionDetails'].get('text'))
            elif method == 'Runtime.consoleAPICalled' and params.get('type') == 'error':
                found.append(' '.join(str(a.get('value', a.get('description'))) for a in params.get('args', [])))
            elif method == 'Log.entryAdded' and params['entry'].get('level') == 'error':
                found.append(f"{params['entry'].get('text')} ({params['entry'].get('url', '')})")
        return found


def png_colours(data):
    """The number of distinct colours in an 8-bit RGB or RGBA PNG (as chromium writes them)."""
    check(data[:8] == b'\x89PNG\r\n\x1a\n', 'the screenshot is not a PNG')
    at, idat, width, height, channels = 8, b'', 0, 0, 0
    while at < len(data):
        length = int.from_bytes(data[at:at + 4], 'big')
        kind, body = data[at + 4:at + 8], data[at + 8:at + 8 + length]
        if kind == b'IHDR':
            width, height = int.from_bytes(body[0:4], 'big'), int.from_bytes(body[4:8], 'big')
            channels = {2: 3, 6: 4}[body[9]]
        elif kind == b'IDAT':
            idat += body
        at += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        line = raw[y * (stride + 1):(y + 1) * (stride + 1)]
        kind, row = line[0], bytearray(line[1:])
        for i in range(stride):
            left = row[i - channels] if i >= channels else 0
            up, corner = previous[i], previous[i - channels] if i >= channels else 0
            if kind == 1:
                row[i] = (row[i] + left) & 255
            elif kind == 2:
                row[i] = (row[i] + up) & 255
            elif kind == 3:
                row[i] = (row[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                row[i] = (row[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(bytes(row))
        previous = row
    colours = set()
    for row in rows[::8]:
        for x in range(0, width, 8):
            colours.add(row[x * channels:x * channels + 3])
    return len(colours)


def expect_inside_safe_area(page, view, insets, paths):
    """Each widget's rectangle lies inside the view less its insets (CSS pixels)."""
    low = (insets['left'], insets['top'])
    high = (view[0] - insets['right'], view[1] - insets['bottom'])
    for path in paths:
        box = page.widget_box(path)
        check(box['left'] >= low[0] - 0.5 and box['top'] >= low[1] - 0.5 and box['right'] <= high[0] + 0.5
              and box['bottom'] <= high[1] + 0.5, f'{path} at {box} reaches outside the safe area {low}-{high}')


def set_hidden(page, hidden):
    """As the page goes to the background (another app, the lock screen) and comes back."""
    state = 'hidden' if hidden else 'visible'
    page.evaluate(f'Object.defineProperty(document, "hidden", {{value: {str(hidden).lower()}, configurable: true}});'
                  f'Object.defineProperty(document, "visibilityState", {{value: "{state}", configurable: true}});'
                  'document.dispatchEvent(new Event("visibilitychange"))')


def replace_served(path, text):
    """Writes a served file and its gzipped copy, as a new build would."""
    data = text.encode()
    with open(path, 'wb') as f:
        f.write(data)
    with open(path + '.gz', 'wb') as f:
        f.write(gzip.compress(data))


def plane_x(page):
    player = page.report()['player']
    check(player is not None, 'no plane in the report')
    return player['position'][0]


def money(page):
    return page.report()['game']['save']['money']


class Run:
    def __init__(self, build, output, program, save_data):
        self.build, self.output, self.program, self.save_data = build, output, program, save_data
        self.figures = {}
        self.failures = []
        self.sent = ByteCounter()

    def case(self, name, body):
        try:
            body()
            print(f'[ ok ] {name}', flush=True)
        except Failure as e:
            self.failures.append(name)
            print(f'[fail] {name}: {e}', flush=True)


def open_page(chromium, profile, base_url):
    args = [chromium, '--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
            '--ignore-gpu-blocklist', '--remote-debugging-port=0', f'--user-data-dir={profile}',
            '--no-first-run', '--no-default-browser-check', '--autoplay-policy=no-user-gesture-required',
            f'--window-size={VIEW[0]},{VIEW[1]}', 'about:blank']
    # The screen is the phone's by emulation (see emulate): chromium's --screen-info drops the
    # touch moves sent over the DevTools protocol.
    if os.geteuid() == 0:
        args.insert(1, '--no-sandbox')  # chromium refuses to run as root inside its sandbox
    browser = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    port_file = os.path.join(profile, 'DevToolsActivePort')
    deadline = time.monotonic() + 30
    while not os.path.exists(port_file) or os.path.getsize(port_file) == 0:
        if time.monotonic() > deadline or browser.poll() is not None:
            browser.kill()
            raise Failure('chromium did not start')
        time.sleep(0.05)
    port = open(port_file).read().split()[0]
    import urllib.request
    deadline = time.monotonic() + 10
    while True:
        targets = json.load(urllib.request.urlopen(f'http://127.0.0.1:{port}/json/list'))
        pages = [t for t in targets if t.get('type') == 'page']
        if pages or time.monotonic() > deadline:
            break
        time.sleep(0.05)
    check(pages, 'chromium opened no tab')
    page = Page(pages[0]['webSocketDebuggerUrl'])
    for domain in ('Runtime.enable', 'Log.enable', 'Page.enable', 'Network.enable'):
        page.send(domain)
    emulate(page, VIEW, PORTRAIT_INSETS)
    page.send('Emulation.setTouchEmulationEnabled', enabled=True, maxTouchPoints=5)
    return browser, page


def emulate(page, view, insets):
    """The phone upright (a view taller than wide) or turned, its screen the view, with its insets."""
    upright = view[1] > view[0]
    page.send('Emulation.setDeviceMetricsOverride', width=view[0], height=view[1], deviceScaleFactor=PIXEL_RATIO,
              mobile=True, screenWidth=view[0], screenHeight=view[1],
              screenOrientation={'type': 'portraitPrimary' if upright else 'landscapePrimary',
                                 'angle': 0 if upright else 90})
    page.send('Emulation.setSafeAreaInsetsOverride', insets=insets)


def throttle(page, link):
    page.send('Network.emulateNetworkConditions', offline=False, **link)


def load(page, url):
    page.send('Page.navigate', url=url)
    page.wait_for('typeof Module !== "undefined" && Module.firstFrameMs !== null && Module.firstFrameMs !== undefined',
                  'the first frame')


def main():
    if len(sys.argv) != 5:
        print(__doc__, file=sys.stderr)
        return 2
    build, output, program, save_data = sys.argv[1:]
    if not os.path.exists(os.path.join(build, 'skyraid.wasm')):
        print(f'{build} holds no web build: skipped', flush=True)
        return 77
    os.makedirs(output, exist_ok=True)
    # A copy is served, which a case changes as a new build would.
    served = tempfile.mkdtemp(prefix='skyraid-page-')
    for name in os.listdir(build):
        if name.endswith(('.html', '.js', '.wasm', '.webmanifest', '.png', '.gz')):
            shutil.copy2(os.path.join(build, name), served)
    run = Run(served, output, program, save_data)
    server = serve(served, run.sent)
    url = f'http://127.0.0.1:{server.server_address[1]}/index.html'
    profile = tempfile.mkdtemp(prefix='skyraid-chromium-')
    browser = None
    try:
        browser, page = open_page(find_chromium(), profile, url)
        run_cases(run, page, url)
    except Failure as e:
        run.failures.append('browser')
        print(f'[fail] browser: {e}', flush=True)
    finally:
        if browser:
            browser.terminate()
            try:
                browser.wait(10)
            except subprocess.TimeoutExpired:
                browser.kill()
        shutil.rmtree(profile, ignore_errors=True)
        server.shutdown()
        shutil.rmtree(served, ignore_errors=True)
    with open(os.path.join(output, 'figures.json'), 'w') as f:
        json.dump(run.figures, f, indent=2)
    for name, value in run.figures.items():
        print(f'figure: {name} = {value}')
    return 1 if run.failures else 0


def run_cases(run, page, url):
    def first_visit():
        throttle(page, FAST_LINK)
        try:
            load(page, url)
            run.figures['first_visit_first_frame_ms'] = round(page.evaluate('Module.firstFrameMs'), 1)
            page.wait_for(ALL_KEPT, 'every file kept by the service worker')
        finally:
            throttle(page, UNTHROTTLED)
        run.figures['first_visit_bytes'] = run.sent.total
        check(run.sent.total <= FIRST_VISIT_BYTES, f'the first visit took {run.sent.total} bytes, over {FIRST_VISIT_BYTES}')
        report = page.report()
        check(report['engine']['sceneName'], 'no scene running')
        check(report['game']['gameState'] == 'MainMenu', f'the game opened in {report["game"]["gameState"]}, not the menu')
        size = page.evaluate('[Module.canvas.width, Module.canvas.height]')
        check(size == [int(VIEW[0] * PIXEL_RATIO), int(VIEW[1] * PIXEL_RATIO)],
              f'the canvas is {size}, not the view at the device pixel ratio')
    run.case(f'on {FAST_LINK["downloadThroughput"] * 8 / 1e6:g} Mbit/s the first visit loads into the menu at the device '
             f'pixel ratio, under {FIRST_VISIT_BYTES} bytes over the wire', first_visit)


    def menu_drawn():
        page.frames(30)
        colours = png_colours(page.screenshot(os.path.join(run.output, 'menu.png')))
        check(colours > 20, f'the menu shows only {colours} colours')
    run.case('the menu is drawn', menu_drawn)

    def no_quit():
        check(not page.shown(QUIT_BUTTON), 'the page shows Quit, which cannot leave it')
    run.case('the page has no Quit', no_quit)

    def fullscreen_follows_the_page():
        switch = 'Module.report().page.fullscreen'
        page.tap(*page.widget(OPTIONS_BUTTON))  # the page's first tap asks for fullscreen
        page.wait_for(f'document.fullscreenElement !== null && {switch}', 'the first tap to enter fullscreen')
        page.evaluate('document.exitFullscreen()', await_promise=True)
        page.wait_for(f'!{switch}', 'the switch to follow the page out of fullscreen')
        page.tap(VIEW[0] / 2, VIEW[1] / 2)  # on the options card, off its buttons
        page.frames(10)
        check(page.evaluate('document.fullscreenElement === null'), 'a tap put the page back into fullscreen')
        page.evaluate('document.documentElement.requestFullscreen()', await_promise=True)
        page.wait_for(switch, 'the switch to follow the page into fullscreen')
        page.tap(*page.widget(OPTIONS_PANEL + '/FullscreenButton'))
        page.wait_for(f'document.fullscreenElement === null && !{switch}', 'the switch to take the page out')
        page.tap(*page.widget(OPTIONS_PANEL + '/FullscreenButton'))
        page.wait_for(f'document.fullscreenElement !== null && {switch}', 'the switch to put the page in')
        page.tap(*page.widget(OPTIONS_PANEL + '/CloseButton'))
    run.case('the fullscreen switch follows and drives the page\'s fullscreen; a tap after leaving it does not re-enter',
             fullscreen_follows_the_page)

    def redeemed_money_survives_reload():
        page.tap(*page.widget(REDEEM_BUTTON))
        page.tap(*page.widget(REDEEM_FIELD))
        page.send('Input.insertText', text=REDEEM_CODE + 'xy')
        page.key('Backspace', repeats=1)  # held: it repeats
        page.key('Enter')
        page.frames(2)
        check(money(page) == REDEEM_MONEY, f'the code paid {money(page)}, not {REDEEM_MONEY}')
        page.wait_for('Module.storageIdle() && Module.skyraidStorage.copies > 0', 'the save to reach IndexedDB')
        load(page, url)
        check(money(page) == REDEEM_MONEY, f'after a reload the money is {money(page)}, not {REDEEM_MONEY}')
    run.case('a code typed, mended with a held Backspace and sent with Enter pays, and its money is still there after a reload',
             redeemed_money_survives_reload)

    def back_gesture_closes_the_panel_on_top():
        shown = lambda: page.report()['panels']['shown']
        page.tap(*page.widget(ACHIEVEMENTS_BUTTON))
        check('achievements' in shown(), 'Achievements did not open')
        page.tap(*page.widget(SHOP_BUTTON))  # dimmed beneath the card
        check('shop' not in shown(), 'a tap on the Shop beneath Achievements opened it')
        page.wait_for(KEPT_ENTRY, 'the page to keep a history entry for the card')
        page.evaluate('history.back()')
        page.wait_for('!Module.report().panels.shown.includes("achievements")', 'Back to close Achievements')
        check(page.evaluate('Module.report() !== null'), 'Back left the page')
        # Closed by its own button, the card gives its history entry back: nothing is left for Back.
        page.tap(*page.widget(ACHIEVEMENTS_BUTTON))
        page.wait_for(KEPT_ENTRY, 'the page to keep a history entry for the card')
        page.tap(*page.widget(ACHIEVEMENTS_CLOSE))
        page.wait_for('!' + KEPT_ENTRY, 'the card\'s history entry to be taken back')
        check('achievements' not in shown(), 'Close did not close Achievements')
    run.case('a card takes every tap, and the back gesture closes it without leaving the page',
             back_gesture_closes_the_panel_on_top)

    def start_enters_the_stage():
        page.tap(*page.widget(START))
        page.wait_for('Module.report().game.gameState === "InGame" && Module.report().player !== null',
                      'the challenge stage')
        page.frames(180)  # past the plane's entry, when the controls take over
        colours = png_colours(page.screenshot(os.path.join(run.output, 'stage.png')))
        check(colours > 20, f'the stage shows only {colours} colours')
    run.case('a tap on Start enters the challenge stage', start_enters_the_stage)

    def inside_the_safe_area():
        expect_inside_safe_area(page, VIEW, PORTRAIT_INSETS, (PAUSE_BUTTON,) + SKILL_BUTTONS)
    run.case('with a notch and a home indicator the pause and skill buttons stand clear of both', inside_the_safe_area)

    def stick_takes_every_region():
        # A finger put down in the middle of each of 4 × 4 cells: the stick takes it everywhere
        # off the buttons (which are theirs), in the skill corner where a right thumb rests too.
        buttons = [page.widget_box(path) for path in (PAUSE_BUTTON,) + SKILL_BUTTONS]
        missed = []
        for row in range(4):
            for column in range(4):
                at = ((column + 0.5) * VIEW[0] / 4, (row + 0.5) * VIEW[1] / 4)
                if any(b['left'] <= at[0] <= b['right'] and b['top'] <= at[1] <= b['bottom'] for b in buttons):
                    continue
                page.touch('touchStart', {1: at})
                page.frames(2)
                if not page.shown(STICK_BASE):
                    missed.append(f'({at[0]:.0f}, {at[1]:.0f})')
                page.touch('touchEnd', {})
                page.frames(2)
        check(not missed, 'touches the stick did not take: ' + ', '.join(missed))
    run.case('the stick takes a finger in every region of the screen', stick_takes_every_region)

    def drag_moves_the_plane():
        before = plane_x(page)
        page.touch('touchStart', {1: (270, 400)})
        page.frames(2)
        page.touch('touchMove', {1: (370, 400)})
        page.frames(30)
        after = plane_x(page)
        page.touch('touchEnd', {})
        page.frames(2)
        check(after > before + 0.5, f'dragging right moved the plane from x {before:.2f} to {after:.2f}')
        page.touch('touchStart', {1: (270, 400)})  # and back to the middle, for the next case
        page.frames(2)
        page.touch('touchMove', {1: (170, 400)})
        page.wait_for(f'Module.report().player.position[0] <= {before}', 'the plane back in the middle')
        page.touch('touchEnd', {})
        page.frames(2)
    run.case('a touch drag moves the plane', drag_moves_the_plane)

    def arrow_keys_steer():
        before = plane_x(page)
        page.key('ArrowRight', up=False)
        page.frames(30)
        after = plane_x(page)
        page.key('ArrowRight', down=False)
        check(after > before + 0.5, f'holding the right arrow moved the plane from x {before:.2f} to {after:.2f}')
        page.key('ArrowLeft', up=False)  # and back to the middle, for the next case
        page.wait_for(f'Module.report().player.position[0] <= {before}', 'the plane back in the middle')
        page.key('ArrowLeft', down=False)
        page.frames(2)
    run.case('an arrow key held steers the plane', arrow_keys_steer)

    def two_fingers():
        # A second finger put down takes the stick; from then on the first one, whatever its
        # place in the browser's list of touches, steers nothing.
        page.touch('touchStart', {1: (150, 350)})
        page.frames(2)
        page.touch('touchStart', {1: (150, 350), 2: (300, 450)})
        page.frames(2)
        start = plane_x(page)
        page.touch('touchMove', {1: (20, 350), 2: (300, 450)})  # the first finger far left
        page.frames(30)
        held = plane_x(page)
        page.touch('touchMove', {1: (20, 350), 2: (380, 450)})  # the stick's finger right
        page.frames(30)
        steered = plane_x(page)
        page.touch('touchEnd', {2: (380, 450)})
        page.touch('touchEnd', {})
        page.frames(2)
        check(abs(held - start) < 0.3, f'the first finger moved the plane, from x {start:.2f} to {held:.2f}')
        check(steered > held + 0.5, f'the stick\'s own finger does not steer: x {held:.2f} to {steered:.2f}')
    run.case('with two fingers down the stick stays on its own finger', two_fingers)

    def pauses_when_left():
        check(page.report()['game']['gameState'] == 'InGame', 'not in play')
        page.key('ArrowLeft', up=False)  # held as the page is left: its release is never heard
        page.evaluate('window.dispatchEvent(new Event("blur"))')
        page.frames(2)
        check(page.report()['game']['gameState'] == 'Pause', 'leaving the page did not pause the level')
        page.key('Escape')
        page.frames(3)
        check(page.report()['game']['gameState'] == 'InGame', 'Escape did not resume the level')
        before = plane_x(page)
        page.frames(30)
        check(abs(plane_x(page) - before) < 0.1, 'the arrow held as the page was left still steers')
    run.case('leaving the page pauses a level, lets go of the keys, and Escape resumes it', pauses_when_left)

    def hidden_page_is_silent():
        audio = 'Module.skyraidAudioContext.state'
        check(page.evaluate('Module.skyraidAudioContext !== undefined'), 'no audio context after the taps')
        page.wait_for(f'{audio} === "running"', 'the sound to run')
        set_hidden(page, True)
        page.wait_for(f'{audio} === "suspended"', 'the sound to stop while the page is hidden')
        page.frames(2)
        check(page.report()['game']['gameState'] == 'Pause', 'hiding the page did not pause the level')
        set_hidden(page, False)
        page.wait_for(f'{audio} === "running"', 'the sound to come back with the page')
        page.key('Escape')
        page.frames(3)
    run.case('hidden, the page stops its sound and pauses the level; shown again, the sound comes back',
             hidden_page_is_silent)

    def turned_mid_run():
        # Landscape: the interface lays itself out again for the new shape and its insets, and a
        # drag where the portrait skill buttons were steers.
        turned = (VIEW[1], VIEW[0])
        emulate(page, turned, LANDSCAPE_INSETS)
        page.wait_for(f'Module.canvas.width === {int(turned[0] * PIXEL_RATIO)}', 'the canvas turned landscape')
        page.frames(5)
        x, y = page.widget(PAUSE_BUTTON)
        check(x > turned[0] * 0.85 and y < turned[1] * 0.2, f'turned landscape, the pause button is at ({x:.0f}, {y:.0f})')
        expect_inside_safe_area(page, turned, LANDSCAPE_INSETS, (PAUSE_BUTTON,) + SKILL_BUTTONS)
        page.screenshot(os.path.join(run.output, 'stage-landscape.png'))
        before = plane_x(page)
        start = (turned[0] * 0.71, turned[1] * 0.8)
        page.touch('touchStart', {1: start})
        page.frames(2)
        page.touch('touchMove', {1: (start[0] + 100, start[1])})
        page.frames(30)
        after = plane_x(page)
        page.touch('touchEnd', {})
        page.frames(2)
        check(after > before + 0.5, f'a drag in the lower right moved the plane from x {before:.2f} to {after:.2f}')
        emulate(page, VIEW, PORTRAIT_INSETS)
        page.wait_for(f'Module.canvas.width === {int(VIEW[0] * PIXEL_RATIO)}', 'the canvas turned back')
        page.frames(5)
        x, y = page.widget(PAUSE_BUTTON)
        check(x > VIEW[0] * 0.8 and y < VIEW[1] * 0.15, f'turned back, the pause button is at ({x:.0f}, {y:.0f})')
        expect_inside_safe_area(page, VIEW, PORTRAIT_INSETS, (PAUSE_BUTTON,) + SKILL_BUTTONS)
    run.case('turned landscape mid-run and back, the play screen lays itself out again', turned_mid_run)

    def export_and_import():
        downloads = os.path.join(run.output, 'downloads')
        shutil.rmtree(downloads, ignore_errors=True)
        os.makedirs(downloads)
        page.send('Browser.setDownloadBehavior', behavior='allow', downloadPath=os.path.abspath(downloads))
        page.evaluate('document.getElementById("export").click()')
        exported = os.path.join(downloads, 'playersavedata.txt')
        deadline = time.monotonic() + 10
        while not os.path.exists(exported) and time.monotonic() < deadline:
            time.sleep(0.05)
        check(os.path.exists(exported), 'Export save downloaded nothing')
        shown = subprocess.run([run.program, 'save', 'show', exported], capture_output=True, text=True)
        check(shown.returncode == 0, f'skyraid save show refused the exported save: {shown.stderr}')
        check(json.loads(shown.stdout)['money'] == REDEEM_MONEY, 'the exported save lacks the redeemed money')

        document = page.send('DOM.getDocument')['root']['nodeId']
        chooser = page.send('DOM.querySelector', nodeId=document, selector='#importFile')['nodeId']
        page.send('DOM.setFileInputFiles', nodeId=chooser,
                  files=[os.path.abspath(os.path.join(run.save_data, 'p12_reject_root_redeemcodes.bin'))])
        page.wait_for('document.getElementById("status").textContent.startsWith("Not a save file")',
                      'the refusal of a file that is no save')
        check(money(page) == REDEEM_MONEY, 'a refused import changed the money')

        page.send('DOM.setFileInputFiles', nodeId=chooser,
                  files=[os.path.abspath(os.path.join(run.save_data, 'p11_typical_progress.bin'))])
        page.wait_for('typeof Module !== "undefined" && Module.firstFrameMs && Module.report().game.save.money === 5230',
                      'the page restarted with the imported save', seconds=30)
    run.case('Export save gives a file the desktop reads; Import save refuses a bad one and takes a good one',
             export_and_import)

    def offline():
        page.evaluate('navigator.serviceWorker.ready.then(() => true)', await_promise=True)
        page.wait_for(ALL_KEPT, 'every file kept')
        page.send('Network.emulateNetworkConditions', offline=True, **UNTHROTTLED)
        try:
            load(page, url)
            check(page.report()['game']['gameState'] == 'MainMenu', 'offline, the page did not reach the menu')
        finally:
            throttle(page, UNTHROTTLED)
    run.case('after the first visit the page plays offline', offline)

    def cached_start_on_slow_3g():
        sent, asked = run.sent.total, len(run.sent.paths)
        throttle(page, SLOW_3G)
        try:
            load(page, url)
            first = page.evaluate('Module.firstFrameMs')
        finally:
            throttle(page, UNTHROTTLED)
        sent = run.sent.total - sent
        # Even a 304 is a round trip on a slow link; only the worker's own update check may go out.
        fetched = [path for path in run.sent.paths[asked:] if not path.endswith('/service-worker.js')]
        run.figures['cached_start_slow_3g_first_frame_ms'] = round(first, 1)
        run.figures['cached_start_bytes'] = sent
        check(not fetched, f'a start with every file kept asked the server for {fetched}')
        check(sent < 20_000, f'a start with every file kept fetched {sent} bytes')
        check(first < CACHED_START_MS, f'on slow 3G a start with every file kept drew its first frame after {first:.0f} ms')
    run.case('on slow 3G a returning player\'s start comes from the kept files at once', cached_start_on_slow_3g)

    def new_build_on_the_next_start():
        # A new build on the server: its worker's version and its page differ.
        mark = '<!-- the next build -->'
        worker = os.path.join(run.build, 'service-worker.js')
        with open(worker) as f:
            text = f.read()
        check("const VERSION = '" in text, 'the service worker has no version')
        version = text.split("const VERSION = '", 1)[1].split("'", 1)[0]
        replace_served(worker, text.replace(version, 'next-' + version))
        index = os.path.join(run.build, 'index.html')
        with open(index) as f:
            replace_served(index, f.read().replace('</body>', mark + '\n</body>'))
        page_has_mark = f'document.documentElement.outerHTML.includes({json.dumps(mark)})'
        load(page, url)
        check(not page.evaluate(page_has_mark), 'the new build started at once, not from the kept files')
        page.wait_for('Module.newVersionReady', 'the page to say that a new version is ready', seconds=30)
        notice = page.evaluate('getComputedStyle(document.getElementById("notice")).display !== "none" && '
                               'document.getElementById("notice").textContent')
        check(notice and 'new version' in notice, f'the notice reads {notice!r}')
        page.screenshot(os.path.join(run.output, 'new-version.png'))
        load(page, url)
        check(page.evaluate(page_has_mark), 'the start after the notice is still the old build')
        check(not page.evaluate('Module.newVersionReady'), 'the new build says a newer one is ready')
    run.case('a new build is fetched behind the kept one, announced, and started the next time',
             new_build_on_the_next_start)

    def bullet_frame():
        base = url.rsplit('/', 1)[0]
        page.send('Page.navigate', url=f'{base}/bench.html')
        result = page.wait_for('typeof Module !== "undefined" && Module.benchResult', 'the bullet frame benchmark', seconds=120)
        check('error' not in result, f'the benchmark failed: {result.get("error")}')
        run.figures['bullet_frame_ms'] = result['frameMs']
        run.figures['bullet_frame_ms_95th'] = result['frameMs95']
        run.figures['bullet_simulation_ms'] = result['simulationMs']
        check(result['bulletsInFlight'] >= 900, f'only {result["bulletsInFlight"]} bullets were in flight')
    run.case('a challenge frame with 1000 bullets is measured', bullet_frame)

    def download_size():
        total = 0
        for name in ('skyraid.js', 'skyraid.wasm'):
            with open(os.path.join(run.build, name), 'rb') as f:
                total += len(gzip.compress(f.read(), 9))
        run.figures['download_gzip_bytes'] = total
        check(total < 3 * 1024 * 1024, f'the download is {total} bytes gzipped, over 3 MB')
    run.case('the download is under 3 MB gzipped', download_size)

    def logs_at_their_levels():
        lines = page.console_lines()
        info = [line for kind, line in lines if line.startswith('[info] ')]
        check(info, 'the game logged no info line')
        misfiled = [f'{kind}: {line}' for kind, line in lines
                    if (line.startswith('[info] ') and kind != 'info') or line.startswith('[debug] ')
                    or (line.startswith('[warning] ') and kind != 'warning')]
        check(not misfiled, 'log lines at the wrong console level: ' + '; '.join(misfiled[:3]))
    run.case('the game\'s log lines reach the console at their own levels, debug ones not at all', logs_at_their_levels)

    def no_errors():
        errors = page.errors()
        check(not errors, 'errors in the console: ' + '; '.join(map(str, errors)))
    run.case('no errors in the console', no_errors)


if __name__ == '__main__':
    sys.exit(main())
