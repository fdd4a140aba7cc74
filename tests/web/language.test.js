// The site in the visitor's language, in headless Chromium set to it: the
// book's and the painter's words in German and in Russian, English for a
// language the site does not have, no English shown first on a German
// visit, the painter's canvas and the thumbnails the same in every
// language, and German with the server gone after a first visit.
// Photographs of the book and the painter in English and in German are
// left in DIR/language-*.png.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { Browser_start, Painter_open, Painter_press, Picture_text, Server_start, Square_centre, Swatch_centre, buildDir }
    from "./harness.js";

const house = "A house with a tree, a garden path and the sun";
const palette = [[230, 40, 40], [250, 200, 30], [40, 160, 60], [30, 90, 220], [150, 60, 170], [250, 140, 200],
                 [120, 80, 40], [20, 20, 20]];
const work = mkdtempSync(path.join(tmpdir(), "tintora-web-language-"));
const boat = path.join(work, "boat.txt");
writeFileSync(boat, Picture_text(palette, "A boat", [" x", "x x", " x"]));

// The words a person reads, by language: the site's own, as the catalogues
// give them; the painter's and the pictures' titles stay as they are.
const words = {
    en: {
        lang: "en", add: "Add a picture", hint: "Pick a picture to colour, or drop a picture file (.txt) on the page.",
        again: "Start again", save: "Save image", print: "Print", share: "Share", remove: "Remove", removeLabel: "Remove A boat",
        coloured: "Coloured", question: `Start ${house} again?`, saveLabel: `Save image: ${house}`,
        output: "What the program wrote", cut: "(only the end is shown)", manifest: "manifest.webmanifest",
    },
    de: {
        lang: "de", add: "Bild hinzufügen",
        hint: "Such dir ein Bild zum Ausmalen aus, oder zieh eine Bilddatei (.txt) auf die Seite.",
        again: "Neu anfangen", save: "Bild speichern", print: "Drucken", share: "Teilen", remove: "Entfernen",
        removeLabel: "A boat entfernen",
        coloured: "Ausgemalt", question: `„${house}“ neu anfangen?`, saveLabel: `Bild speichern: ${house}`,
        output: "Was das Programm geschrieben hat", cut: "(nur das Ende wird gezeigt)", manifest: "manifest.de.webmanifest",
    },
};

let server;
const browsers = {};
before(async () => {
    server = await Server_start();
    for (const [name, languages] of [["en", "en-US,en"], ["de", "de-DE,de"], ["ru", "ru-RU,ru"], ["ja", "ja-JP,ja"]])
        browsers[name] = await Browser_start({ languages });
});
after(async () => {
    for (const browser of Object.values(browsers))
        await browser.close();
    await server?.stop();
    rmSync(work, { recursive: true, force: true });
});

// From the page's first moment, every text and label it shows, each time
// it changes: whatever a person could have seen, however briefly.
function Texts_watch()
{
    window.textsShown = [];
    const look = () => {
        const root = document.documentElement;
        if (!root)
            return;
        window.textsShown.push(root.textContent,
                               ...[...root.querySelectorAll("[aria-label], [title]")]
                                   .map(element => `${element.getAttribute("aria-label")} ${element.title}`));
    };
    new MutationObserver(look).observe(document, { subtree: true, childList: true, characterData: true, attributes: true });
}

async function Book_open(tab, base = server.url)
{
    await tab.goto(base);
    await tab.waitForSelector("body[data-ready=true]");
}

// The book's words, with those of the house's card and of the own picture's.
const Book_words = tab => tab.evaluate(() => {
    const card = document.querySelector(".card[data-picture='house']");
    const own = document.querySelector(".card.own .remove");
    return {
        lang: document.documentElement.lang,
        add: document.querySelector(".add .words").textContent,
        hint: document.querySelector(".hint").textContent,
        save: card.querySelector("button.save").textContent,
        saveLabel: card.querySelector("button.save").getAttribute("aria-label"),
        print: card.querySelector("button.print").textContent,
        again: card.querySelector("button.again")?.textContent,
        coloured: card.querySelector(".kept")?.title,
        remove: own?.textContent,
        removeLabel: own?.getAttribute("aria-label"),
        manifest: document.querySelector("link[rel=manifest]").getAttribute("href"),
    };
});

// The painter's page's words, once its buttons show.
async function Painter_words(tab)
{
    await tab.waitForSelector("body[data-actions=true]");
    return tab.evaluate(() => ({
        lang: document.documentElement.lang,
        buttons: [...document.querySelectorAll("#actions button")].map(button => button.textContent),
        output: document.querySelector(".output").getAttribute("aria-label"),
        cut: document.getElementById("stdout").dataset.cutNote,
    }));
}

// On a visit in another language, none of the site's English words has
// shown on the page in `tab` since it opened.
async function English_not_shown(tab, language)
{
    if (language === "en")
        return;
    const shown = (await tab.evaluate(() => window.textsShown)).join("\n");
    assert.ok(shown.length > 0, "the page's texts were watched");
    for (const key of ["add", "hint", "again", "save", "print", "remove", "coloured", "output"])
        assert.ok(!shown.includes(words.en[key]), `"${words.en[key]}" was shown on a visit in ${language}: ${tab.url()}`);
}

const Pick = (from, keys) => Object.fromEntries(keys.map(key => [key, from[key]]));
const Element_photo = async (tab, selector) => Buffer.from(await (await tab.$(selector)).screenshot());

describe("the site in the visitor's language", () => {
    test("the catalogue is picked from the browser's languages in order", async () => {
        const tab = await browsers.en.browser.newPage();
        await Book_open(tab);
        const cases = [
            [["de-DE", "de"], "de"], [["de-AT"], "de"], [["pt-BR"], "pt_BR"], [["pt"], "pt_BR"], [["uk-UA"], "uk"],
            [["es-419"], "es"], [["ja-JP", "fr-CA", "de"], "fr"], [["en-GB", "de"], ""], [["ja"], ""], [[], ""],
            [["zh-Hant-TW", "RU"], "ru"],
        ];
        for (const [asked, picked] of cases)
            assert.equal(await tab.evaluate(asked => Language_pick(asked, siteLanguages), asked), picked,
                         JSON.stringify(asked));
        await tab.close();
    });

    test("the book and the painter speak German in a German browser, and never English first; pictures stay the same",
         async () => {
        const photos = {};
        for (const language of ["en", "de"]) {
            const tab = await browsers[language].browser.newPage();
            await tab.setViewport({ width: 1280, height: 900 });
            await tab.evaluateOnNewDocument(Texts_watch);
            await Book_open(tab);
            await (await tab.$("#add")).uploadFile(boat);
            await tab.waitForFunction(() => document.body.dataset.ready === "true" && document.querySelector(".card.own"),
                                      { timeout: 180000 });
            // A colouring kept, so that the card has its mark and Start again.
            await Painter_open(tab, server.url, "picture=house&keep&stay");
            const said = words[language];
            assert.deepEqual(await Painter_words(tab), { lang: said.lang, buttons: [said.again, said.save, said.print, said.share],
                                                         output: said.output, cut: said.cut }, language);
            await English_not_shown(tab, language);
            await Painter_press(tab, Swatch_centre(2));
            await Painter_press(tab, Square_centre(1, 1));
            await tab.waitForFunction(() => document.body.dataset.keptAt);
            photos[`${language} painter canvas`] = await Element_photo(tab, "#canvas");
            photos[`${language} painter actions`] = await Element_photo(tab, "#actions");
            await tab.screenshot({ path: path.join(buildDir, `language-painter-${language}.png`) });

            await tab.setViewport({ width: 1280, height: 900 });
            await Book_open(tab);
            await tab.screenshot({ path: path.join(buildDir, `language-book-${language}.png`) });
            photos[`${language} book header`] = await Element_photo(tab, "header");
            photos[`${language} book hint`] = await Element_photo(tab, ".hint");
            const keys = ["lang", "add", "hint", "save", "saveLabel", "print", "again", "coloured", "remove",
                          "removeLabel", "manifest"];
            assert.deepEqual(await Book_words(tab), Pick(words[language], keys), language);
            const asked = new Promise(resolve => tab.once("dialog", dialog => {
                resolve(dialog.message());
                dialog.dismiss();
            }));
            await tab.click(".card[data-picture='house'] button.again");
            assert.equal(await asked, words[language].question, language);
            await English_not_shown(tab, language);
            // The thumbnails as drawn: shown, they may land a fraction of a
            // pixel apart as longer words make a row of cards taller.
            for (const name of ["owl", "house"])
                photos[`${language} book ${name}`] = await tab.$eval(`.card[data-picture='${name}'] img`, image => image.src);
            await tab.close();
        }
        // The words differ; what the painter and the book draw does not.
        for (const part of ["book header", "book hint", "painter actions"])
            assert.notDeepEqual(photos[`de ${part}`], photos[`en ${part}`], part);
        for (const part of ["painter canvas", "book owl", "book house"])
            assert.deepEqual(photos[`de ${part}`], photos[`en ${part}`], part);
    });

    test("Russian is in Cyrillic; a language the site does not have is English", async () => {
        const cyrillic = /^[\u0400-\u04FF «»(),.:?{}\s]+$/u;
        const ru = await browsers.ru.browser.newPage();
        await Book_open(ru);
        const book = await Book_words(ru);
        assert.equal(book.lang, "ru");
        assert.equal(book.hint, "Выбери картинку, чтобы раскрасить, или перетащи файл картинки (.txt) на страницу.");
        for (const said of [book.add, book.save, book.print])
            assert.match(said, cyrillic);
        await Painter_open(ru, server.url, "picture=owl&keep&stay");
        const painter = await Painter_words(ru);
        for (const said of [...painter.buttons, painter.output])
            assert.match(said, cyrillic);
        await ru.close();

        const ja = await browsers.ja.browser.newPage();
        await Book_open(ja);
        assert.deepEqual(Pick(await Book_words(ja), ["lang", "add", "hint", "save", "print", "manifest"]),
                         Pick(words.en, ["lang", "add", "hint", "save", "print", "manifest"]));
        await ja.close();
    });

    test("with the server stopped after a first visit, the book and the painter are still in German", async () => {
        const offline = await Server_start();
        const visitor = await Browser_start({ languages: "de-DE,de" });
        try {
            const tab = await visitor.browser.newPage();
            await Book_open(tab, offline.url);
            await tab.evaluate(() => navigator.serviceWorker.ready);
            await offline.stop();
            await tab.reload();
            await tab.waitForSelector("body[data-ready=true]");
            assert.deepEqual(Pick(await Book_words(tab), ["lang", "add", "hint", "save", "print"]),
                             Pick(words.de, ["lang", "add", "hint", "save", "print"]));
            await Painter_open(tab, offline.url, "picture=tree&keep&stay");
            assert.deepEqual((await Painter_words(tab)).buttons, [words.de.again, words.de.save, words.de.print, words.de.share]);
            // The browser set to another language while offline: every
            // language was kept on the first visit.
            const session = await tab.createCDPSession();
            await session.send("Emulation.setUserAgentOverride",
                                { userAgent: await visitor.browser.userAgent(), acceptLanguage: "uk-UA,uk" });
            await Book_open(tab, offline.url);
            assert.deepEqual(Pick(await Book_words(tab), ["lang", "add", "save"]),
                             { lang: "uk", add: "Додати малюнок", save: "Зберегти малюнок" });
        } finally {
            await visitor.close();
            await offline.stop();
        }
    });

    test("a catalogue that cannot be had leaves the site in English, not without words", async () => {
        const visitor = await Browser_start({ languages: "de-DE,de" });
        try {
            const tab = await visitor.browser.newPage();
            await tab.setRequestInterception(true);
            tab.on("request", request => request.url().endsWith("/language/de.json") ? request.abort() : request.continue());
            await Book_open(tab);
            assert.deepEqual(Pick(await Book_words(tab), ["lang", "add", "hint", "save"]),
                             Pick(words.en, ["lang", "add", "hint", "save"]));
        } finally {
            await visitor.close();
        }
    });
});
