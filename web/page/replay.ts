// The trajectory replay (ruvo_obt) on the page.

async function startReplayPage(): Promise<void> {}
