// The picture book: a card for each of the person's own pictures (newest
// first), then one for each bundled picture; a card opens its picture in
// the painter, which keeps its colouring. Own pictures are added with the
// file chooser or by dropping files on the page; every card's title and
// thumbnail come from the desktop book's own code (Card_read), with the
// kept colouring laid over it and a mark when there is one. A picture
// sent as a link (index.html#picture=...) shows above them, to colour,
// keep or download. The first card, New picture, opens the picture maker
// (draw.html), and each card's Edit opens its picture there: a person's
// own in place, a bundled one as a copy.
"use strict";

const cards = document.getElementById("cards");

// The desktop book's small green mark at the thumbnail's bottom right: the
// thumbnail shows a kept colouring.
function Kept_mark(card, kept)
{
    card.dataset.kept = String(Boolean(kept));
    if (!kept)
        return;
    const mark = document.createElement("span");
    mark.className = "kept";
    // TRANSLATORS: said of the mark on a picture that someone has coloured.
    mark.title = _("Coloured");
    card.querySelector(".thumbnail").append(mark);
}

function Card_make({ name, title, href, thumbnail, message, own, onRemove, kept, actions, edit })
{
    const card = document.createElement(message ? "div" : "a");
    card.className = own ? "card own" : "card";
    card.dataset.picture = name;
    if (!message)
        card.href = href;
    if (!message) {
        const image = document.createElement("img");
        if (thumbnail)
            image.src = thumbnail;
        image.alt = "";
        image.width = 160;
        image.height = 180;
        const frame = document.createElement("span");
        frame.className = "thumbnail";
        frame.append(image);
        card.append(frame);
        Kept_mark(card, kept);
    }
    const heading = document.createElement("span");
    heading.className = "title";
    heading.textContent = title;
    card.append(heading);
    if (message) {
        const why = document.createElement("p");
        why.className = "message";
        why.textContent = message;
        card.append(why);
    }
    if (actions)
        card.append(actions);
    if (edit) {
        const button = document.createElement("button");
        button.className = "edit";
        button.type = "button";
        // TRANSLATORS: a button that opens a picture in the picture maker, to change it.
        button.textContent = _("Edit");
        button.setAttribute("aria-label", Text_fill(_("{action}: {title}"), { action: _("Edit"), title }));
        button.dataset.picture = name;
        button.addEventListener("click", event => {
            event.preventDefault();
            location.href = edit;
        });
        card.append(button);
    }
    if (own) {
        const remove = document.createElement("button");
        remove.className = "remove";
        remove.type = "button";
        // TRANSLATORS: a button that takes a person's own picture out of the book.
        remove.textContent = _("Remove");
        remove.setAttribute("aria-label", Text_fill(_("Remove {title}"), { title }));
        remove.addEventListener("click", event => {
            event.preventDefault();
            onRemove();
        });
        card.append(remove);
    }
    return card;
}

// An own picture kept by an earlier release of the site has no title and
// a thumbnail of another size: its card is made again from its bytes.
async function Own_card_update(record)
{
    if (record.title !== undefined)
        return record;
    const updated = { ...record, ...await Card_read(record.name, record.bytes) };
    await Own_put(updated);
    return updated;
}

// Own pictures first, newest first, then the bundled ones; an own picture
// with a bundled picture's name shows instead of it, as on the desktop.
// The cards show at once; the bundled pictures' thumbnails follow.
async function Book_show()
{
    document.body.dataset.ready = "false";
    const bundled = await (await fetch("pictures.json")).json();
    const own = await Promise.all((await Own_all()).sort((a, b) => b.added - a.added).map(Own_card_update));
    const colourings = new Map((await Colouring_all()).map(record => [record.name, record.text]));
    const ownNames = new Set(own.map(record => record.name));
    const made = [];
    for (const record of own) {
        const colouring = colourings.get(Colouring_file(record.name, true));
        // The kept card is the picture uncoloured; a colouring is laid over
        // it here, each time, by the painter's rules.
        const card = colouring === undefined || record.message ? record
                                                               : await Card_read(record.name, record.bytes, colouring);
        made.push(Card_make({
            name: record.name,
            title: record.title,
            href: `paint.html?picture=${encodeURIComponent(record.name)}&own&keep`,
            thumbnail: card.thumbnail,
            message: record.message,
            own: true,
            kept: card.kept,
            edit: `draw.html?picture=${encodeURIComponent(record.name)}&own`,
            actions: record.message ? null : Picture_actions(Book_picture(record.name, record.title, true, async () =>
                record.bytes, colourings), colouring !== undefined, Book_show),
            onRemove: async () => {
                await Own_remove(record.name);
                await Book_show();
            },
        }));
    }
    const drawing = [];
    const fetched = new Map();
    const Bundled_bytes = name => {
        if (!fetched.has(name))
            fetched.set(name, fetch(`pictures/${encodeURIComponent(name)}.txt`)
                .then(response => response.ok ? response.arrayBuffer() : null));
        return fetched.get(name);
    };
    for (const picture of bundled.filter(picture => !ownNames.has(picture.name))) {
        const colouring = colourings.get(Colouring_file(picture.name, false));
        const title = Title_bundled(picture.title);
        const card = Card_make({
            name: picture.name,
            title,
            href: `paint.html?picture=${encodeURIComponent(picture.name)}&keep`,
            edit: `draw.html?picture=${encodeURIComponent(picture.name)}`,
            actions: Picture_actions(Book_picture(picture.name, title, false, () => Bundled_bytes(picture.name),
                                                  colourings), colouring !== undefined, Book_show),
        });
        drawing.push([picture.name, card, colouring]);
        made.push(card);
    }
    cards.replaceChildren(New_card(), ...made);
    for (const name of drawing.map(([name]) => name))
        Bundled_bytes(name);
    for (const [name, card, colouring] of drawing) {
        const bytes = await Bundled_bytes(name);
        if (!bytes)
            continue;
        const read = await Card_read(name, bytes, colouring);
        card.querySelector("img").src = read.thumbnail;
        Kept_mark(card, read.kept);
    }
    document.body.dataset.ready = "true";
}

// The first card: a new picture, in the picture maker.
function New_card()
{
    const card = document.createElement("a");
    card.className = "new-picture";
    card.href = "draw.html";
    const frame = document.createElement("span");
    frame.className = "thumbnail";
    frame.textContent = "+";
    const heading = document.createElement("span");
    heading.className = "title";
    heading.textContent = _("New picture");
    card.append(frame, heading);
    return card;
}

// A card's picture for Picture_actions: its colouring as the book read it.
const Book_picture = (name, title, own, bytes, colourings) => ({
    name, title, own, bytes,
    colouring: async () => colourings.get(Colouring_file(name, own)),
});

// --- A picture sent as a link --------------------------------------------------
const received = document.getElementById("received");

function Button_make(label, name, act)
{
    const button = document.createElement("button");
    button.type = "button";
    button.className = name;
    button.textContent = label;
    button.addEventListener("click", event => {
        event.preventDefault();
        act();
    });
    return button;
}

// An own picture of exactly these bytes, if there is one: a link opened
// twice is kept once.
async function Own_same(bytes)
{
    const given = new Uint8Array(bytes);
    return (await Own_all()).find(record => {
        const kept = new Uint8Array(record.bytes);
        return kept.length === given.length && kept.every((byte, k) => byte === given[k]);
    });
}

// Keeps the received picture among the person's own, under a name of its
// own (Own_add_new never replaces one), unless it is there already.
async function Received_keep(name, bytes, card)
{
    const same = await Own_same(bytes);
    if (same) {
        Notice_show(Text_fill(_("{title} is in your pictures already."), { title: same.title || same.name }));
    } else {
        const kept = await Own_add_new({ name, bytes, added: Date.now(), ...card });
        Notice_show(Text_fill(_("{title} is now in your pictures."), { title: card.title || kept }));
    }
    document.body.dataset.received = "kept";
    await Book_show();
}

// The picture the address's fragment carries, read by the checker's own
// code: its card, or the reason it holds no picture.
async function Received_show()
{
    if (!location.hash.startsWith("#picture=")) {
        received.hidden = true;
        received.replaceChildren();
        delete document.body.dataset.received;
        return;
    }
    document.body.dataset.received = "reading";
    received.hidden = false;
    const heading = document.createElement("h2");
    heading.textContent = _("A picture sent to you");
    const read = await Link_read(location.href);
    const card = read.bytes ? await Card_read("picture", read.bytes) : { message: read.message };
    const parts = [heading];
    if (card.message) {
        const why = document.createElement("p");
        why.className = "message";
        why.textContent = card.message;
        parts.push(why);
    }
    const name = read.bytes ? Picture_name_from(card.title) : "";
    if (card.thumbnail) {
        const image = document.createElement("img");
        image.src = card.thumbnail;
        image.alt = card.title;
        image.width = 160;
        image.height = 180;
        const title = document.createElement("span");
        title.className = "title";
        title.textContent = card.title;
        parts.push(image, title);
    }
    if (read.bytes) {
        const actions = document.createElement("div");
        actions.className = "actions";
        if (card.thumbnail) {
            const colour = document.createElement("a");
            colour.className = "colour";
            colour.textContent = _("Colour it");
            colour.href = `paint.html?received${location.hash}`;
            actions.append(colour, Button_make(_("Keep it in my pictures"), "keep",
                                               () => Received_keep(name, read.bytes, card)));
        }
        actions.append(Button_make(Text_fill(_("Download {name}.txt"), { name }), "download", () => Picture_download(name, read.bytes)));
        parts.push(actions);
    }
    received.replaceChildren(...parts);
    document.body.dataset.received = card.thumbnail ? "shown" : "refused";
}

addEventListener("hashchange", Received_show);

async function Pictures_add(files)
{
    document.body.dataset.ready = "false";
    for (const file of files) {
        const bytes = await file.arrayBuffer();
        const record = { name: Picture_name(file.name), bytes, added: Date.now() };
        const name = await Own_add_new({ ...record, thumbnail: "", message: "" });
        await Own_put({ ...record, name, ...await Card_read(name, bytes) });
    }
    await Book_show();
}

document.getElementById("add").addEventListener("change", event => {
    Pictures_add([...event.target.files]);
    event.target.value = "";
});
document.addEventListener("dragover", event => event.preventDefault());
document.addEventListener("drop", event => {
    event.preventDefault();
    Pictures_add([...event.dataTransfer.files]);
});

// A new release of the site, found on a visit with a network, takes over
// from the one this page came from: show its book at once.
if ("serviceWorker" in navigator && navigator.serviceWorker.controller)
    navigator.serviceWorker.addEventListener("controllerchange", () => location.reload());

// The book's own words, and then its cards, once they can be in the
// person's language.
Language_ready.then(() => {
    document.querySelector(".add .words").textContent = _("Add a picture");
    document.querySelector(".hint").textContent =
        _("Pick a picture to colour, or drop a picture file (.txt) on the page.");
    Received_show();
    return Book_show();
});
