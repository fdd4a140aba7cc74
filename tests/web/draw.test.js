// The picture maker's page in headless Chromium, as a person with a tablet
// meets it: a closed shape drawn with a finger has no gap (the checker
// finds its inside and its outside), is saved as an own picture, and the
// painter's page shows and fills it pixel for pixel as the native first
// view of the same file, and its Share gives the address tintora-check
// --link gives for that file; undo, redo and erase by touch, with the page never
// scrolled or zoomed; a name taken asks before replacing; Try it and back,
// the drawing kept; the book's New picture and Edit; all of it again with
// the server stopped after a first visit.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import {
    Browser_start, Canvas_compare, Canvas_squares, Canvas_to_page, Checker_run, Page_now, Painter_open, Painter_settled,
    Png_data, Server_start, Square_centre, siteDir,
} from "./harness.js";

const work = mkdtempSync(path.join(tmpdir(), "tintora-web-draw-"));
// A tablet held upright, with touch.
const tablet = { width: 768, height: 1024, hasTouch: true, isMobile: true };

// The native checker's first view of the picture file `bytes`, as a data address.
function Preview_of(name, bytes)
{
    const file = path.join(work, `${name}.txt`);
    writeFileSync(file, bytes);
    const png = path.join(work, `${name}-preview.png`);
    const made = Checker_run("--preview", png, file);
    assert.equal(made.status, 0, made.stderr);
    return Png_data(png);
}

// Opens the maker on `query` and waits until it waits for input.
async function Maker_open(tab, base, query = "")
{
    await tab.setViewport(tablet);
    await tab.goto(`${base}draw.html${query ? `?${query}` : ""}`);
    await Painter_settled(tab);
    await tab.waitForSelector("#keys button.save");
}

// One finger on the board, through squares `path` ([i, j] ...), as the
// touch screen reports it: a start, a move to each square, an end.
async function Touch_stroke(tab, squares)
{
    const cdp = await tab.createCDPSession();
    const at = [];
    for (const [i, j] of squares)
        at.push(await Canvas_to_page(tab, Square_centre(i, j)));
    await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x: at[0].x, y: at[0].y }] });
    for (const point of at.slice(1))
        await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: [{ x: point.x, y: point.y }] });
    await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
    await cdp.detach();
    // Each touch has been handed to the maker by the time its dispatch
    // answers: settled after now, it has handled them all.
    await Painter_settled(tab, await Page_now(tab));
}

// Taps the maker's button `name` and waits until the maker has handled it.
async function Key_tap(tab, name)
{
    const before = await tab.evaluate(() => Number(document.body.dataset.keysAt ?? -1));
    await (await tab.$(`#keys button.${name}`)).tap();
    // The tap's click comes a moment after the touch: once its keys are
    // given, settled after that.
    await tab.waitForFunction(before => Number(document.body.dataset.keysAt ?? -1) > before, {}, before);
    await Painter_settled(tab, await tab.evaluate(() => Number(document.body.dataset.keysAt)));
}

// Types `text` as an on-screen keyboard does (no key events, only the text).
async function Screen_type(tab, text)
{
    const cdp = await tab.createCDPSession();
    await cdp.send("Input.insertText", { text });
    await cdp.detach();
    await Painter_settled(tab, await Page_now(tab));
}

// An on-screen keyboard's Backspace, as Android's reports it: a key of
// no known code (229) that deletes backwards in the field.
async function Screen_delete(tab)
{
    const cdp = await tab.createCDPSession();
    const key = { key: "Unidentified", windowsVirtualKeyCode: 229, nativeVirtualKeyCode: 229 };
    await cdp.send("Input.dispatchKeyEvent", { type: "rawKeyDown", ...key, commands: ["deleteBackward"] });
    await cdp.send("Input.dispatchKeyEvent", { type: "keyUp", ...key });
    await cdp.detach();
    await Painter_settled(tab, await Page_now(tab));
}

// A key of a real keyboard.
async function Key_press(tab, key)
{
    await tab.keyboard.press(key);
    await Painter_settled(tab, await Page_now(tab));
}

// The ring of squares around (10, 10) ... (30, 30), one stroke, a finger
// jumping five squares at a time as a quick one does.
const ring = [];
for (let k = 10; k < 30; k += 5) ring.push([k, 10]);
for (let k = 10; k < 30; k += 5) ring.push([30, k]);
for (let k = 30; k > 10; k -= 5) ring.push([k, 30]);
for (let k = 30; k >= 10; k -= 5) ring.push([10, k]);
const ringSquares = new Set();
for (let k = 10; k <= 30; ++k)
    for (const [i, j] of [[k, 10], [k, 30], [10, k], [30, k]])
        ringSquares.add(j * 40 + i);
const inside = [];
for (let j = 11; j < 30; ++j)
    for (let i = 11; i < 30; ++i)
        inside.push([i, j]);

// The board with nothing drawn on it but the squares `drawn` (indices j *
// 40 + i), as Canvas_squares gives it: the ring at its edge and those in
// `outline`, the rest in `paper`. (A new picture's hint, across the
// bottom of the board until the first stroke, is not on it.)
function Board_with(drawn, outline, paper)
{
    const squares = [];
    for (let j = 0; j < 40; ++j)
        for (let i = 0; i < 40; ++i)
            squares.push(i === 0 || j === 0 || i === 39 || j === 39 || drawn.has(j * 40 + i) ? outline : paper);
    return squares;
}

// The own picture `name` in the site's storage: its file's bytes and its card's title.
const Own_record = (tab, name) => tab.evaluate(async name => {
    const record = await Own_get(name);
    return record ? { text: new TextDecoder().decode(record.bytes), title: record.title, thumbnail: record.thumbnail }
                  : null;
}, name);

let server;
let chromium;

before(async () => {
    server = await Server_start();
    chromium = await Browser_start();
});
after(async () => {
    await chromium?.close();
    await server?.stop();
    rmSync(work, { recursive: true, force: true });
});

describe("the picture maker in the browser", () => {
    test("a ring drawn with a finger, titled and saved, is coloured pixel for pixel as the native painter shows it",
         async () => {
        const tab = await chromium.browser.newPage();
        const errors = [];
        tab.on("pageerror", error => errors.push(error.message));
        // The clipboard, as on a computer without the system's share sheet.
        await chromium.browser.defaultBrowserContext().overridePermissions(new URL(server.url).origin,
            ["clipboard-read", "clipboard-write", "clipboard-sanitized-write"]);
        await tab.evaluateOnNewDocument(() => { delete Navigator.prototype.share; });
        await Maker_open(tab, server.url);
        const blank = await Canvas_squares(tab);
        const [outline, paper] = [blank[0], blank[20 * 40 + 20]];
        assert.notEqual(outline, paper);
        await Touch_stroke(tab, ring);
        assert.deepEqual(await Canvas_squares(tab), Board_with(ringSquares, outline, paper),
                         "the whole ring and nothing else");
        assert.deepEqual(await tab.evaluate(() => [scrollX, scrollY, visualViewport.scale]), [0, 0, 1],
                         "the page neither scrolls nor zooms under the finger");

        // The title and the name as an on-screen keyboard types them.
        await Key_tap(tab, "title");
        await Screen_type(tab, "A boxx");
        await Screen_delete(tab);
        await Key_press(tab, "Enter");
        // Shared before it is saved: the drawing as it stands.
        await Key_tap(tab, "share");
        await tab.waitForSelector("#notice:not([hidden])");
        const shared = await tab.evaluate(async () => ({
            link: document.body.dataset.sharedLink,
            clipboard: await navigator.clipboard.readText(),
            notice: document.getElementById("notice").textContent,
        }));
        assert.equal(shared.clipboard, shared.link);
        assert.equal(shared.notice, "Link copied. Paste it into a message to send A box.");
        await Key_tap(tab, "save");
        await Key_press(tab, "Enter");
        await tab.waitForFunction(() => document.body.dataset.saved === "a-box", { timeout: 60000 });
        const record = await Own_record(tab, "a-box");
        assert.equal(record.title, "A box");
        assert.match(record.thumbnail, /^data:image\/png/);
        const file = path.join(work, "a-box.txt");
        writeFileSync(file, record.text);
        // No gap: the ring's inside and its outside are two parts.
        assert.match(Checker_run(file).stdout, /80 outline squares, 2 regions/);
        const native = Checker_run("--link", server.url, file);
        assert.equal(native.status, 0, native.stderr);
        assert.equal(shared.link, native.stdout.trim(), "the link carries the very file saved");
        assert.equal(await tab.$eval("#keys .download", button => button.textContent), "Download a-box.txt");
        assert.match(tab.url(), /draw\.html\?picture=a-box&own$/);

        // The painter on the saved file, as the book opens it, then filled
        // inside the ring with the first colour by a tap.
        const preview = Preview_of("a-box", record.text);
        await Painter_open(tab, server.url, "picture=a-box&own&stay");
        assert.deepEqual(await Canvas_compare(tab, preview), { differing: 0, first: null });
        const where = await Canvas_to_page(tab, Square_centre(20, 20));
        await tab.touchscreen.tap(where.x, where.y);
        // The tap has reached the painter when it answers; settled after
        // that, the fill is complete.
        await Painter_settled(tab, await Page_now(tab));
        const first = record.text.split("\n")[0].split(",").map(Number);
        assert.deepEqual(await Canvas_compare(tab, preview, inside, first), { differing: 0, first: null });
        assert.deepEqual(errors, []);
        await tab.close();
    });

    test("undo, redo and erase by touch", async () => {
        // Draw and Erase choose what a finger does; they press no key.
        const Tool_tap = async name => {
            await (await tab.$(`#keys button.${name}`)).tap();
            await tab.waitForFunction(name => document.querySelector(`#keys .${name}`).getAttribute("aria-pressed") === "true",
                                      {}, name);
        };
        const tab = await chromium.browser.newPage();
        await Maker_open(tab, server.url);
        const first = await Canvas_squares(tab);
        const [outline, paper] = [first[0], first[20 * 40 + 20]];
        const Row = (from, to) => new Set(Array.from({ length: to - from + 1 }, (_, k) => 5 * 40 + from + k));
        const blank = Board_with(new Set(), outline, paper);
        await Touch_stroke(tab, [[5, 5], [25, 5]]);
        const drawn = await Canvas_squares(tab);
        assert.deepEqual(drawn, Board_with(Row(5, 25), outline, paper), "one line of 21 squares");
        await Key_tap(tab, "undo");
        assert.deepEqual(await Canvas_squares(tab), blank, "undone");
        await Key_tap(tab, "redo");
        assert.deepEqual(await Canvas_squares(tab), drawn, "done again");

        await Tool_tap("erase");
        assert.equal(await tab.$eval("#keys .erase", button => button.getAttribute("aria-pressed")), "true");
        await Touch_stroke(tab, [[10, 5], [14, 5]]);
        const erased = await Canvas_squares(tab);
        const kept = new Set([...Row(5, 9), ...Row(15, 25)]);
        assert.deepEqual(erased, Board_with(kept, outline, paper), "squares 10 to 14 of the line cleared, the rest kept");
        await Key_tap(tab, "undo");
        assert.deepEqual(await Canvas_squares(tab), drawn, "the erasing undone");
        await Tool_tap("draw");
        await Touch_stroke(tab, [[5, 7], [6, 7]]);
        assert.equal((await Canvas_squares(tab))[7 * 40 + 5], outline, "drawing again");
        assert.deepEqual(await tab.evaluate(() => [scrollX, scrollY, visualViewport.scale]), [0, 0, 1]);
        await tab.close();
    });

    test("Try it shows the drawing in the painter and comes back to it", async () => {
        const tab = await chromium.browser.newPage();
        await Maker_open(tab, server.url);
        await Touch_stroke(tab, ring);
        const drawn = await Canvas_squares(tab);
        await (await tab.$("#keys button.try")).tap();
        await tab.waitForSelector("#tried iframe");
        const frame = await (await tab.$("#tried iframe")).contentFrame();
        await frame.waitForFunction(() => Number(document.body.dataset.waits ?? 0) > 0, { timeout: 60000 });
        assert.deepEqual(await Canvas_squares(frame), drawn,
                         "the painter shows the ring as drawn");
        assert.equal(await frame.$eval("#back", link => link.textContent), "Back to the drawing");
        await (await frame.$("#back")).tap();
        await tab.waitForFunction(() => document.body.dataset.trying === "false");
        assert.equal(await tab.$("#tried iframe"), null);
        await Touch_stroke(tab, [[2, 2]]);
        const after = await Canvas_squares(tab);
        assert.deepEqual(after.map((colour, k) => k === 2 * 40 + 2 ? drawn[k] : colour), drawn,
                         "the drawing is as it was, and goes on");
        await tab.close();
    });

    test("the book's New picture and Edit open the maker; a save never replaces a picture unasked", async () => {
        const tab = await chromium.browser.newPage();
        await tab.setViewport(tablet);
        await tab.goto(server.url);
        await tab.waitForSelector("body[data-ready=true]");
        assert.equal(await tab.$eval("#cards > :first-child", card => card.getAttribute("href")), "draw.html");
        await Promise.all([tab.waitForNavigation(), tab.click(".card[data-picture='owl'] button.edit")]);
        assert.match(tab.url(), /draw\.html\?picture=owl$/);
        await Painter_settled(tab);
        const maker = await Canvas_squares(tab);
        // The same board as the painter's first view of the owl.
        const owl = readFileSync(path.join(siteDir, "pictures/owl.txt"));
        const painter = await chromium.browser.newPage();
        await Painter_open(painter, server.url, "picture=owl&stay");
        assert.deepEqual(maker, await Canvas_squares(painter));
        await painter.close();

        // A copy: saved under the name it offers (made from its title), as
        // an own picture.
        await Key_tap(tab, "save");
        await Key_press(tab, "Enter");
        const name = await (await tab.waitForFunction(() => document.body.dataset.saved, { timeout: 60000 })).jsonValue();
        const copy = (await Own_record(tab, name)).text;
        assert.equal(Preview_of("owl-copy", copy), Preview_of("owl", owl), "the copy shows as the owl does");

        // A new picture saved under the taken name is asked about, and
        // Escape leaves the owl as it was.
        await Maker_open(tab, server.url);
        await Touch_stroke(tab, [[3, 3], [8, 3]]);
        await tab.keyboard.down("Control");
        await tab.keyboard.press("s");
        await tab.keyboard.up("Control");
        await Painter_settled(tab, await Page_now(tab));
        await tab.keyboard.type(name);
        await Key_press(tab, "Enter");
        assert.equal(await tab.evaluate(() => document.body.dataset.saved), undefined, "asked first");
        await Key_press(tab, "Escape");
        assert.equal(await tab.evaluate(() => document.body.dataset.saved), undefined);
        assert.equal((await Own_record(tab, name)).text, copy, "the copy is as it was");

        // The own owl's Edit opens it in place.
        await tab.goto(server.url);
        await tab.waitForSelector(`body[data-ready=true] .card.own[data-picture='${name}'] button.edit`);
        await Promise.all([tab.waitForNavigation(), tab.click(`.card.own[data-picture='${name}'] button.edit`)]);
        assert.equal(tab.url(), `${server.url}draw.html?picture=${name}&own`);
        await Painter_settled(tab);
        assert.deepEqual(await Canvas_squares(tab), maker);
        await tab.close();
    });

    test("with the server stopped after a first visit, the maker opens, draws and saves", async () => {
        const offline = await Server_start();
        const visitor = await Browser_start();
        try {
            const tab = await visitor.browser.newPage();
            await tab.goto(offline.url);
            await tab.waitForSelector("body[data-ready=true]");
            await tab.evaluate(() => navigator.serviceWorker.ready);
            await offline.stop();
            await Maker_open(tab, offline.url);
            await Touch_stroke(tab, ring);
            await Key_tap(tab, "save");
            await Screen_type(tab, "ring");
            await Key_press(tab, "Enter");
            await tab.waitForFunction(() => document.body.dataset.saved === "ring", { timeout: 60000 });
            const record = await Own_record(tab, "ring");
            const file = path.join(work, "ring.txt");
            writeFileSync(file, record.text);
            assert.match(Checker_run(file).stdout, /80 outline squares, 2 regions/);
        } finally {
            await visitor.close();
            await offline.stop();
        }
    });
});
