// Pictures sent as links, the way back from the painter and the app's
// icons, in headless Chromium as a visitor meets them: tintora-check --link
// and the site's Share give one address for one file; that address opens,
// in a browser that has never seen the site, to the very picture (its card
// the desktop book's reduction, its painter pixel for pixel the native
// first view), which can be kept, coloured and downloaded; a link cut or
// changed on its way gets its message; all of it with no network after a
// first visit.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { mkdtempSync, readFileSync, readdirSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import {
    Browser_start, Canvas_compare, Checker_run, Painter_settled, Png_data, Server_start, Thumbnail_compare, siteDir,
} from "./harness.js";

const work = mkdtempSync(path.join(tmpdir(), "tintora-web-link-"));
const owlFile = path.join(siteDir, "pictures/owl.txt");
const owlBytes = readFileSync(owlFile);
const owlTitle = owlBytes.toString("latin1").split("\n")[8].trim();
const bundledNames = readdirSync(path.join(siteDir, "pictures")).map(file => path.basename(file, ".txt"));

// The native checker's first view of the owl, as a data address.
function Preview_owl()
{
    const png = path.join(work, "owl-preview.png");
    assert.equal(Checker_run("--preview", png, owlFile).status, 0);
    return Png_data(png);
}

// The link the site's own code would give, for the server at `url`.
const Link_native = url => {
    const made = Checker_run("--link", url, owlFile);
    assert.equal(made.status, 0, made.stderr);
    return made.stdout.trim();
};

// Waits until the book has read the address's picture: "shown" or "refused".
async function Received(tab)
{
    await tab.waitForFunction(() => ["shown", "refused"].includes(document.body.dataset.received),
                              { timeout: 60000 });
    return tab.evaluate(() => ({
        state: document.body.dataset.received,
        message: document.querySelector("#received .message")?.textContent ?? "",
        title: document.querySelector("#received .title")?.textContent ?? "",
        thumbnail: document.querySelector("#received img")?.src ?? "",
        buttons: [...document.querySelectorAll("#received .actions > *")].map(element => element.textContent),
    }));
}

// The page's errors: a link must never break the page.
function Errors_of(tab)
{
    const errors = [];
    tab.on("pageerror", error => errors.push(error.message));
    return errors;
}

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

describe("a picture sent as a link", () => {
    test("tintora-check --link and the site's Share of the same own picture give one address", async () => {
        const tab = await chromium.browser.newPage();
        await chromium.browser.defaultBrowserContext().overridePermissions(new URL(server.url).origin,
            ["clipboard-read", "clipboard-write", "clipboard-sanitized-write"]);
        // The clipboard, as on a computer without the system's share sheet.
        await tab.evaluateOnNewDocument(() => { delete Navigator.prototype.share; });
        await tab.goto(server.url);
        await tab.waitForSelector("body[data-ready=true]");
        assert.equal(await tab.$(".card:not(.own) button.share"), null, "the bundled pictures are on every site");
        const input = await tab.$("#add");
        await input.uploadFile(owlFile);
        await tab.waitForSelector(".card.own[data-picture='owl'] button.share");
        await tab.click(".card.own[data-picture='owl'] button.share");
        await tab.waitForSelector("#notice:not([hidden])");
        const shared = await tab.evaluate(async () => ({
            link: document.body.dataset.sharedLink,
            clipboard: await navigator.clipboard.readText(),
            notice: document.getElementById("notice").textContent,
        }));
        const native = Link_native(server.url);
        assert.equal(shared.link, native);
        assert.equal(shared.clipboard, native);
        assert.match(shared.notice, /^Link copied/);

        // A standard form: the browser's own DecompressionStream reads it,
        // and its CompressionStream packs every bundled picture to the very
        // address the checker gives (Chromium's zlib at the level it asks).
        const Packed_of = link => link.slice(link.indexOf("#picture=1.") + 11);
        const browserSide = await tab.evaluate(async (data, names) => {
            const Bytes = text => Uint8Array.from(
                atob(text.replace(/-/g, "+").replace(/_/g, "/") + "=".repeat((4 - text.length % 4) % 4)),
                c => c.charCodeAt(0));
            const Text = bytes => btoa(String.fromCharCode(...bytes)).replace(/\+/g, "-").replace(/\//g, "_")
                .replace(/=+$/, "");
            const Through = async (bytes, stream) =>
                new Uint8Array(await new Response(new Blob([bytes]).stream().pipeThrough(stream)).arrayBuffer());
            const file = await Through(Bytes(data), new DecompressionStream("deflate"));
            const packed = {};
            for (const name of names) {
                const bytes = new Uint8Array(await (await fetch(`pictures/${name}.txt`)).arrayBuffer());
                packed[name] = Text(await Through(bytes, new CompressionStream("deflate")));
            }
            return { file: [...file], packed };
        }, Packed_of(native), bundledNames);
        assert.deepEqual(Buffer.from(browserSide.file), owlBytes);
        assert.deepEqual(browserSide.packed, Object.fromEntries(bundledNames.map(name =>
            [name, Packed_of(Checker_run("--link", server.url, path.join(siteDir, "pictures", `${name}.txt`)).stdout.trim())])));

        // The painter's own Share gives the same.
        await tab.goto(`${server.url}paint.html?picture=owl&own&keep&stay`);
        await tab.waitForSelector("#actions button.share");
        await tab.evaluate(() => { delete document.body.dataset.sharedLink; });
        await tab.click("#actions button.share");
        await tab.waitForFunction(() => document.body.dataset.sharedLink);
        assert.equal(await tab.evaluate(() => document.body.dataset.sharedLink), native);
        await tab.close();
    });

    test("opened in a browser that never saw the site, the link shows the picture, to colour, keep and download",
         async () => {
        const fresh = await Browser_start();
        const downloads = mkdtempSync(path.join(work, "downloads-"));
        try {
            const tab = await fresh.browser.newPage();
            const errors = Errors_of(tab);
            await tab.setViewport({ width: 800, height: 1000 });
            const link = Link_native(server.url);
            await tab.goto(link);
            const shown = await Received(tab);
            assert.equal(shown.state, "shown", shown.message);
            assert.equal(shown.title, owlTitle);
            assert.deepEqual(await Thumbnail_compare(tab, shown.thumbnail, Preview_owl()),
                             { size: "160x180", differing: 0, first: null });
            assert.equal(await tab.$$eval(".card.own", all => all.length), 0, "nothing is kept unasked");

            // Download: the file itself, named after its title.
            const session = await fresh.browser.target().createCDPSession();
            await session.send("Browser.setDownloadBehavior",
                               { behavior: "allowAndName", downloadPath: downloads, eventsEnabled: true });
            const done = new Promise(resolve => session.on("Browser.downloadProgress", event => {
                if (event.state === "completed" || event.state === "canceled")
                    resolve(event.state);
            }));
            const named = new Promise(resolve => session.once("Browser.downloadWillBegin", resolve));
            await tab.click("#received button.download");
            assert.equal(await done, "completed");
            const { guid, suggestedFilename } = await named;
            assert.equal(suggestedFilename, `${owlTitle}.txt`);
            assert.deepEqual(readFileSync(path.join(downloads, guid)), owlBytes);

            // Colour it: the painter on the link's picture, the native first view.
            await Promise.all([tab.waitForNavigation(), tab.click("#received a.colour")]);
            await Painter_settled(tab);
            assert.deepEqual(await Canvas_compare(tab, Preview_owl()), { differing: 0, first: null });
            assert.equal(await tab.$eval("#stderr", element => element.textContent), "");

            // Back to the book, with the picture still offered.
            await Promise.all([tab.waitForNavigation(), tab.click("#back")]);
            assert.equal(tab.url(), link);
            await Received(tab);

            // Keep it: once, beside nothing replaced.
            await tab.click("#received button.keep");
            await tab.waitForSelector("body[data-received=kept]");
            await tab.waitForSelector("body[data-ready=true] .card.own");
            const kept = await tab.evaluate(() => new Promise(resolve => {
                const request = indexedDB.open("tintora");
                request.onsuccess = () => {
                    const all = request.result.transaction("pictures").objectStore("pictures").getAll();
                    all.onsuccess = () => resolve(all.result.map(record => ({
                        name: record.name, title: record.title, bytes: [...new Uint8Array(record.bytes)],
                    })));
                };
            }));
            assert.equal(kept.length, 1);
            assert.equal(kept[0].title, owlTitle);
            assert.equal(kept[0].name, owlTitle);
            assert.deepEqual(Buffer.from(kept[0].bytes), owlBytes);
            await tab.evaluate(() => { document.body.dataset.received = "shown"; });
            await tab.click("#received button.keep");
            await tab.waitForSelector("body[data-received=kept]");
            assert.match(await tab.$eval("#notice", element => element.textContent), /in your pictures already/);
            assert.equal(await tab.$$eval(".card.own", all => all.length), 1, "a link kept twice is kept once");
            assert.deepEqual(errors, []);
        } finally {
            await fresh.close();
        }
    });

    test("a link cut short, changed, of another form or to no picture gets its message, never a broken page",
         async () => {
        const tab = await chromium.browser.newPage();
        const errors = Errors_of(tab);
        const link = Link_native(server.url);
        const data = link.slice(link.indexOf("#picture=1.") + 11);
        const cases = [
            ["cut in half", `${server.url}#picture=1.${data.slice(0, data.length / 2)}`,
             "Tintora: the link is cut short: the end of the picture is missing"],
            ["text of its own", `${server.url}#picture=1.hello-there`,
             "Tintora: the link has been changed: the picture in it cannot be read"],
            ["a character no link has", `${server.url}#picture=1.${data.slice(0, 40)}*${data.slice(41)}`,
             "Tintora: the link has been changed: the picture in it cannot be read"],
            ["a later form", `${server.url}#picture=9.${data}`,
             "Tintora: the link's picture is in a form this Tintora does not know (\"9\"); a newer Tintora may open it"],
        ];
        for (const [what, address, message] of cases) {
            await tab.goto("about:blank");
            await tab.goto(address);
            const read = await Received(tab);
            assert.deepEqual({ state: read.state, message: read.message, buttons: read.buttons },
                             { state: "refused", message, buttons: [] }, what);
            assert.ok(await tab.$eval("#received", element => element.getBoundingClientRect().height > 0), what);
            // The book is still there beneath it.
            await tab.waitForSelector("body[data-ready=true]");
            assert.ok(await tab.$$eval(".card", all => all.length) > 10, what);
        }
        // Opened in the painter's page directly, the same words where the
        // painter's own messages go.
        await tab.goto(`${server.url}paint.html?received#picture=1.${data.slice(0, 30)}`);
        await tab.waitForSelector("body[data-exit-status]");
        assert.equal(await tab.$eval("#stderr", element => element.textContent),
                     "Tintora: the link is cut short: the end of the picture is missing");
        assert.deepEqual(errors, []);
        await tab.close();
    });

    test("with the server stopped after a first visit, a link still opens, colours and is kept", async () => {
        const offline = await Server_start();
        const visitor = await Browser_start();
        try {
            const tab = await visitor.browser.newPage();
            await tab.goto(offline.url);
            await tab.waitForSelector("body[data-ready=true]");
            await tab.evaluate(() => navigator.serviceWorker.ready);
            const link = Link_native(offline.url);
            await offline.stop();
            await tab.goto(link);
            assert.equal((await Received(tab)).state, "shown");
            await Promise.all([tab.waitForNavigation(), tab.click("#received a.colour")]);
            await Painter_settled(tab);
            assert.deepEqual(await Canvas_compare(tab, Preview_owl()), { differing: 0, first: null });
            await Promise.all([tab.waitForNavigation(), tab.click("#back")]);
            await Received(tab);
            await tab.click("#received button.keep");
            await tab.waitForSelector("body[data-received=kept]");
            await tab.waitForSelector(`.card.own[data-picture='${owlTitle}']`);
            // The icons are kept too.
            const icons = await tab.evaluate(async () => Promise.all(
                ["icon-192.png", "icon-512.png", "apple-touch-icon.png"].map(async name => Boolean(await caches.match(name)))));
            assert.deepEqual(icons, [true, true, true]);
        } finally {
            await visitor.close();
            await offline.stop();
        }
    });
});

describe("the painter's way back and the app's icons", () => {
    for (const viewport of [{ width: 390, height: 844 }, { width: 1280, height: 900 }, { width: 900, height: 700 }])
        test(`on a ${viewport.width} x ${viewport.height} window a button beside the canvas goes back to the book`,
             async () => {
            const tab = await chromium.browser.newPage();
            await tab.setViewport(viewport);
            await tab.goto(`${server.url}paint.html?picture=house&keep`);
            await Painter_settled(tab);
            const place = await tab.evaluate(() => {
                const back = document.getElementById("back").getBoundingClientRect();
                const canvas = document.getElementById("canvas").getBoundingClientRect();
                const overlaps = back.left < canvas.right && canvas.left < back.right &&
                                 back.top < canvas.bottom && canvas.top < back.bottom;
                return {
                    text: document.getElementById("back").textContent,
                    inView: back.top >= 0 && back.left >= 0 && back.bottom <= innerHeight && back.right <= innerWidth,
                    large: back.height >= 32 && back.width >= 32,
                    overlaps,
                    canvasInView: canvas.bottom <= innerHeight + 0.5,
                };
            });
            assert.deepEqual(place, { text: "Back to the book", inView: true, large: true, overlaps: false,
                                      canvasInView: true });
            await Promise.all([tab.waitForNavigation(), tab.click("#back")]);
            assert.equal(tab.url(), server.url);
            await tab.waitForSelector("body[data-ready=true]");
            await tab.close();
        });

    test("the icons are PNGs at their sizes, named by the manifest and the pages", async () => {
        const tab = await chromium.browser.newPage();
        await tab.goto(server.url);
        const found = await tab.evaluate(async () => {
            const manifest = await (await fetch("manifest.webmanifest")).json();
            const sizes = {};
            for (const name of ["icon-192.png", "icon-512.png", "apple-touch-icon.png"]) {
                const response = await fetch(name);
                const image = new Image();
                image.src = URL.createObjectURL(await response.blob());
                await image.decode();
                sizes[name] = `${response.headers.get("content-type")} ${image.naturalWidth}x${image.naturalHeight}`;
            }
            return {
                sizes,
                manifest: manifest.icons.filter(icon => icon.type === "image/png").map(icon => `${icon.src} ${icon.sizes}`),
                display: manifest.display,
                touch: document.querySelector("link[rel=apple-touch-icon]")?.getAttribute("href"),
            };
        });
        assert.deepEqual(found, {
            sizes: { "icon-192.png": "image/png 192x192", "icon-512.png": "image/png 512x512",
                     "apple-touch-icon.png": "image/png 180x180" },
            manifest: ["icon-192.png 192x192", "icon-512.png 512x512"],
            display: "standalone",
            touch: "apple-touch-icon.png",
        });
        await tab.goto(`${server.url}paint.html?picture=house`);
        assert.equal(await tab.$eval("link[rel=apple-touch-icon]", link => link.getAttribute("href")),
                     "apple-touch-icon.png");
        await tab.close();
    });
});
