// Prints, as JSON, how ts-fsrs schedules a fixed set of grade sequences with FSRS-6's defaults and no
// fuzz: the fixture fsrs_reference.json that the C++ scheduler is compared with.
// Usage: node fsrs_reference.mjs <folder ts-fsrs is installed in> > fsrs_reference.json
import { createRequire } from "node:module";
import path from "node:path";

const require = createRequire(path.resolve(process.argv[2] ?? ".") + path.sep);
const { fsrs, createEmptyCard, FSRSVersion } = require("ts-fsrs");

const scheduler = fsrs({
    request_retention: 0.9,
    maximum_interval: 36500,
    enable_fuzz: false,
    enable_short_term: true,
    learning_steps: ["1m", "10m"],
    relearning_steps: ["10m"],
});

const ratings = { A: 1, H: 2, G: 3, E: 4 };
const milliseconds = { s: 1e3, m: 6e4, h: 36e5, d: 864e5 };

function duration(text) {
    const parsed = /^([+-]\d+)([smhd])$/.exec(text);
    if (!parsed) {
        throw new Error(`not a duration: ${text}`);
    }
    const [, amount, unit] = parsed;
    return Number(amount) * milliseconds[unit];
}

// When a review happens: "due", "due+3h" or "due-1m" around the card's due time, "half" halfway
// from the last review to it (early), "+20s" or "-30m" from the last review (or the card's creation).
function reviewTime(when, card, previous) {
    if (when === "half") {
        return previous + Math.floor((card.due.getTime() - previous) / 2);
    }
    if (when.startsWith("due")) {
        return card.due.getTime() + (when === "due" ? 0 : duration(when.slice(3)));
    }
    return previous + duration(when);
}

// A review is a grade letter and when it happens, "@due" when left out.
const sequences = [
    ["good_at_every_due", "G@+0s G G G G G G G"],
    ["again_again_good", "A@+0s A G G G"],
    ["again_six_times_in_learning", "A@+0s A A A A A G G"],
    ["hard_as_the_first_grade", "H@+0s G G G"],
    ["hard_twice_at_the_first_step", "H@+0s H G G G"],
    ["hard_at_the_second_step", "G@+0s H G G"],
    ["hard_at_both_steps", "H@+0s G H H G G"],
    ["again_at_the_second_step", "G@+0s A G G G"],
    ["easy_as_the_first_grade", "E@+0s G G G"],
    ["easy_in_learning", "G@+0s E G"],
    ["hard_from_review", "G@+0s G H H H G"],
    ["easy_from_review", "G@+0s G E E E"],
    ["easy_until_the_maximum_interval", "E@+0s E E E E E E E E"],
    ["lapse_from_review", "G@+0s G G A G G G"],
    ["lapse_then_again_and_hard_in_relearning", "G@+0s G G A A H H G G"],
    ["repeated_lapses", "G@+0s G A G A G A G A G"],
    ["learning_left_for_days", "G@+0s G@+2d G A@+5d G"],
    ["relearning_left_for_days", "G@+0s G G A G@+6d G"],
    ["long_gaps", "G@+0s G G@+400d G A@+1200d G G@+3000d"],
    ["review_early", "G@+0s G G G@half G@half H@half A@half G"],
    ["review_late", "G@+0s G G@due+30d G@due+90d H@due+200d"],
    ["review_again_the_same_day", "G@+0s G G@+1h A@+2h G@+3h E@+4h"],
    ["same_minute_repeats", "G@+0s G@+20s G@+20s A@+10s H@+15s G@+5s G"],
    ["off_due_times_in_learning", "A@+0s G@due+3m G@due+2h G@due+7h"],
    ["late_and_early_by_hours", "G@+0s G@due-2m G@due+5h G@due-3h G@due+11h G@due-20h"],
    ["across_utc_midnight", "G@+50m G@+15m G@+23h G@due-1435m"],
    ["clock_back_within_the_day", "G@+0s G@-30m G G@-1h G"],
];

// Thirty mixed grades, mostly Good as a learner gives them, at varied times over about a year.
const mixedGrades = "GGGAGHGGGGHGGAGGGGHGGEGGAGGHGG";
const mixedTimes = ["due", "due+5h", "half", "due+9d", "+45s", "due+20m", "due-1h", "due+4d"];
sequences.push([
    "thirty_mixed_grades_over_a_year",
    [...mixedGrades].map((grade, i) => `${grade}@${i === 0 ? "+0s" : mixedTimes[i % mixedTimes.length]}`).join(" "),
]);

const createdAt = {
    across_utc_midnight: "2024-03-10T23:10:00.000Z",
};

function replay([name, reviews]) {
    const created = new Date(createdAt[name] ?? "2024-03-10T09:00:00.000Z");
    let card = createEmptyCard(created);
    let previous = created.getTime();
    const steps = reviews.split(" ").map((review) => {
        const [grade, when = "due"] = review.split("@");
        const at = reviewTime(when, card, previous);
        card = scheduler.next(card, new Date(at), ratings[grade]).card;
        previous = at;
        return {
            at: new Date(at).toISOString(),
            rating: ratings[grade],
            due: card.due.toISOString(),
            stability: card.stability,
            difficulty: card.difficulty,
            elapsed_days: card.elapsed_days,
            scheduled_days: card.scheduled_days,
            reps: card.reps,
            lapses: card.lapses,
            learning_steps: card.learning_steps,
            state: card.state,
        };
    });
    return { name, created: created.toISOString(), steps };
}

// One review a line, so that a difference reads as a line of a diff.
const lines = sequences.map(replay).map((sequence) => {
    const steps = sequence.steps.map((step) => "    " + JSON.stringify(step)).join(",\n");
    return `  {"name": ${JSON.stringify(sequence.name)}, "created": "${sequence.created}", "steps": [\n${steps}\n  ]}`;
});
process.stdout.write(`{"reference": "ts-fsrs ${FSRSVersion}", "sequences": [\n${lines.join(",\n")}\n]}\n`);
