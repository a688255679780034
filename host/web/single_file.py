#!/usr/bin/env python3
"""Makes the single file that runs from file://: index.html with its style,
its script and the program's script (the wasm inside it) written into the
page, without the web app's manifest (a file page installs nothing and has
no service worker), and the page's Content-Security-Policy allowing exactly
these inline parts by their sha256 hashes (and the styles the served page
allows by theirs: the lab report's)."""
import argparse
import base64
import hashlib
import re

POLICY = re.compile(r'(<meta http-equiv="Content-Security-Policy" content=")([^"]*)(">)')


def inline_text(text):
    """The text as the browser reads it inside the element: lines end in
    LF, and no closing tag or comment opening ends or changes it early."""
    text = text.replace("\r\n", "\n").replace("\r", "\n")
    assert "<!--" not in text, "an inline part holds no '<!--'"
    return text.replace("</script", "<\\/script").replace("</style", "<\\/style")


def sha256_source(text):
    digest = hashlib.sha256(text.encode("utf-8")).digest()
    return "'sha256-" + base64.b64encode(digest).decode("ascii") + "'"


def replace_once(html, tag, element):
    assert html.count(tag) == 1, f"index.html holds {tag} once"
    return html.replace(tag, element)


def directives_of(policy):
    """The policy's directives, name by name, each with its sources."""
    directives = {}
    for part in policy.split(";"):
        if part.strip():
            name, *values = part.split()
            directives[name] = values
    return directives


def with_sources(policy, sources):
    """The policy with each directive of `sources` set to those sources, in
    its place, or at the end when the policy lacked it."""
    directives = directives_of(policy)
    directives.update(sources)
    return "; ".join(" ".join([name, *values]) for name, values in directives.items())


def single_page(html, style, page_script, program_script):
    style, page_script, program_script = map(inline_text, (style, page_script, program_script))
    html = replace_once(html, '<link rel="manifest" href="manifest.webmanifest">\n', "")
    html = replace_once(html, '<link rel="stylesheet" href="page.css">', "<style>" + style + "</style>")
    html = replace_once(html, '<script src="page.js"></script>', "<script>" + page_script + "</script>")
    html = replace_once(html, '<script src="surface-tension.js"></script>',
                        "<script>" + program_script + "</script>")
    found = POLICY.findall(html)
    assert len(found) == 1, "index.html holds its Content-Security-Policy once"
    # Nothing from a file: the inline parts alone, and the wasm compiled from the
    # bytes inside the program's script, which reads them by fetching their data: URL.
    hashed_styles = [source for source in directives_of(found[0][1]).get("style-src", [])
                     if source.startswith("'sha256-")]
    policy = with_sources(found[0][1], {
        "script-src": [sha256_source(page_script), sha256_source(program_script), "'wasm-unsafe-eval'"],
        "style-src": [sha256_source(style), *hashed_styles],
        "connect-src": ["data:"],
        "manifest-src": ["'none'"],
        "worker-src": ["'none'"],
    })
    return POLICY.sub(lambda match: match.group(1) + policy + match.group(3), html)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("page", help="index.html")
    parser.add_argument("style", help="page.css")
    parser.add_argument("page_script", help="page.js")
    parser.add_argument("program_script", help="surface-tension-single.js")
    parser.add_argument("target", help="the single file to write")
    arguments = parser.parse_args()
    read = lambda name: open(name, encoding="utf-8").read()
    html = single_page(read(arguments.page), read(arguments.style), read(arguments.page_script),
                       read(arguments.program_script))
    with open(arguments.target, "w", encoding="utf-8", newline="\n") as target:
        target.write(html)


if __name__ == "__main__":
    main()
