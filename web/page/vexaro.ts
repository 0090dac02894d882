// The thrust experiment program (vexaro) on the page.

async function startSearchPage(): Promise<void> {}
