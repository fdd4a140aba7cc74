// The site's own words in the person's language: the first of the
// browser's languages (navigator.languages, in the person's order) that the
// site has a catalogue for, language/LANG.json, made by scripts/build-web
// from po/LANG.po; English, the words as written here, when the first one
// the site knows is English or none is. Every page loads this first and
// shows its words only once Language_ready has settled, so that nothing
// shows in English before it changes, and only once the site's letters
// are loaded, so that no other font shows first either. The painter's own
// words ("WHAT?", its messages) are the same in every language; the
// bundled pictures' titles are in the person's language
// (Title_bundled), a person's own pictures' titles as they wrote them.
//
// siteLanguages, above, lists the catalogues, named as po/ names them
// ("de", "pt_BR").
"use strict";

let catalogue = {};
let pictureTitles = {};

// The catalogue for the browser's language tags `asked` ("de-DE", "pt",
// "en-GB") among `available`, or "" for English. A tag's region counts
// where the site has that very one (pt-BR: pt_BR); otherwise the language
// alone does (de-AT: de), and a language the site has in one region only
// stands for it (pt: pt_BR).
function Language_pick(asked, available)
{
    for (const tag of asked) {
        const [language, region] = tag.toLowerCase().split("-");
        if (language === "en")
            return "";
        const Named = name => available.find(code => code.toLowerCase() === name);
        const found = Named(`${language}_${region}`) ?? Named(language) ??
                      available.find(code => code.toLowerCase().split("_")[0] === language);
        if (found)
            return found;
    }
    return "";
}

// The site's letters (site.css), both faces: settles once they are loaded,
// or have failed to load (the network gone on a first visit: the browser's
// own fonts then), or after the few seconds a browser waits for a font
// before it shows its own instead.
const Letters_ready = () => Promise.race([
    Promise.all(["1em \"Tintora Letters\"", "bold 1em \"Tintora Letters\""].map(font =>
        document.fonts.load(font).catch(error => console.log("tintora: the site's letters cannot be had:", error)))),
    new Promise(resolve => setTimeout(resolve, 3000)),
]);

// Settles once the catalogue and the site's letters are loaded, or once it
// is known that the page speaks English: a catalogue that cannot be had
// (the network gone on a first visit) leaves it in English rather than
// without words.
const Language_ready = (async () => {
    const letters = Letters_ready();
    const code = Language_pick(navigator.languages?.length ? navigator.languages : [navigator.language ?? ""],
                               siteLanguages);
    if (code) {
        try {
            const response = await fetch(`language/${code}.json`);
            if (!response.ok)
                throw new Error(`${response.status} ${response.statusText}`);
            const read = await response.json();
            catalogue = read.messages;
            pictureTitles = read.pictures ?? {};
        } catch (error) {
            console.log(`tintora: the words in ${code} cannot be had, so English:`, error);
            return letters;
        }
        document.documentElement.lang = code.replace("_", "-");
        const manifest = document.querySelector("link[rel=manifest]");
        if (manifest)
            manifest.href = `manifest.${code}.webmanifest`;
    }
    return letters;
})();

// The person's words for `english`, or `english` itself when the catalogue
// has none. xgettext finds the words to translate by this name.
const _ = english => catalogue[english] || english;

// A bundled picture's title in the person's language, from its English
// one (its picture file's title line), as the desktop book gives it; the
// English one where there is no translation. Never for a person's own
// picture: its title is theirs, whatever it reads.
const Title_bundled = english => pictureTitles[english] || english;

// `text` with each {name} in it replaced by values[name], as the desktop
// programs' Text_fill does; a name not given stays as it is.
const Text_fill = (text, values) =>
    text.replace(/\{([a-z_]+)\}/g, (whole, name) => Object.hasOwn(values, name) ? String(values[name]) : whole);
