// A standard OpenID provider, set up as one is for a desktop or phone application: a public native client with PKCE,
// refresh tokens that rotate (and revoke the grant when one comes twice), token revocation, and access tokens bound to
// an API through resource indicators, which the user info endpoint then refuses.
//
//   node standard_provider.mjs MODULES CERTIFICATE POST_LOGOUT_REDIRECT AUDIENCE [SETTINGS]
//
// MODULES is the folder whose node_modules hold oidc-provider; CERTIFICATE holds the key and certificate to serve.
// SETTINGS is JSON that sets it up as other providers are: {"accessTokenSeconds": 600, "defaultResource": true,
// "refreshTokens": true, "endSession": true, "identityTokenOnRefresh": true, "keys": "RS256" or "EdDSA"}.
// It listens on a free loopback port over HTTPS and prints "ready PORT", then one line per token request:
// "token GRANT_TYPE" or "refused GRANT_TYPE REASON", and "revocation" per revocation request. Its login page takes
// any name and password. Lines on its standard input change how it answers:
//   hold             keeps the next token request waiting, prints "held", and answers it once told "release";
//   hold reply       the same, once the tokens are issued, so that only their reply waits;
//   hang             accepts every connection and answers nothing, until "recover";
//   trickle          the same, but keeps sending a space now and then, as a reply that never ends;
//   answer STATUS TEXT   the token endpoint answers so, TEXT as JSON if it is JSON and as a page if not, until
//                    "recover".
// It says "told LINE" once it has taken a line other than "release".

import crypto from 'node:crypto';
import fs from 'node:fs';
import https from 'node:https';
import path from 'node:path';
import readline from 'node:readline';
import { pathToFileURL } from 'node:url';

const [modules, certificate, postLogoutRedirect, audience, settingsText] = process.argv.slice(2);
const settings = {
  accessTokenSeconds: 600,
  defaultResource: true,
  refreshTokens: true,
  endSession: true,
  identityTokenOnRefresh: true,
  keys: 'RS256',
  ...JSON.parse(settingsText || '{}'),
};
const { default: Provider, errors } = await import(
  pathToFileURL(path.join(modules, 'node_modules', 'oidc-provider', 'lib', 'index.js')).href);

const alg = settings.keys;
const signingKey = (alg === 'EdDSA' ? crypto.generateKeyPairSync('ed25519')
  : crypto.generateKeyPairSync('rsa', { modulusLength: 2048 })).privateKey.export({ format: 'jwk' });

function configuration() {
  return {
    clients: [{
      client_id: 'kestu-desktop',
      application_type: 'native',
      token_endpoint_auth_method: 'none',
      grant_types: ['authorization_code', 'refresh_token'],
      response_types: ['code'],
      // A native client's loopback redirect is matched without its port (RFC 8252); the logout's exactly.
      redirect_uris: ['http://127.0.0.1/callback'],
      post_logout_redirect_uris: [postLogoutRedirect],
      id_token_signed_response_alg: alg,
    }],
    jwks: { keys: [{ ...signingKey, kid: 'test', use: 'sig', alg }] },
    cookies: { keys: [crypto.randomBytes(32).toString('hex')] },
    pkce: { methods: ['S256'], required: () => true },
    rotateRefreshToken: true,
    // OpenID Connect ignores offline_access without prompt=consent; providers give native clients refresh tokens all
    // the same.
    issueRefreshToken: async (ctx, client) => settings.refreshTokens && client.grantTypeAllowed('refresh_token'),
    scopes: ['openid', 'profile', 'email', 'offline_access'],
    claims: { email: ['email', 'email_verified'], profile: ['name'] },
    // The identity token carries the profile, since the user info will not take the access token.
    conformIdTokenClaims: false,
    findAccount: async (ctx, id) => ({
      accountId: id,
      claims: async () => ({ sub: id, email: `${id}@example.com`, email_verified: true, name: id }),
    }),
    features: {
      devInteractions: { enabled: true },
      rpInitiatedLogout: { enabled: settings.endSession },
      revocation: { enabled: true },
      resourceIndicators: {
        enabled: true,
        defaultResource: () => (settings.defaultResource ? audience : undefined),
        useGrantedResource: () => true,
        getResourceServerInfo: (ctx, resource) => {
          if (resource !== audience) throw new errors.InvalidTarget();
          return {
            scope: 'api:all',
            audience,
            accessTokenFormat: 'jwt',
            accessTokenTTL: settings.accessTokenSeconds,
            jwt: { sign: { alg } },
          };
        },
      },
    },
  };
}

const key = fs.readFileSync(certificate);
const server = https.createServer({ key, cert: key });
server.listen(0, '127.0.0.1', () => {
  const { port } = server.address();
  const provider = new Provider(`https://127.0.0.1:${port}`, configuration());
  provider.on('grant.success', (ctx) => console.log(`token ${ctx.oidc.params.grant_type}`));
  provider.on('grant.error', (ctx, error) => console.log(`refused ${ctx.oidc.params?.grant_type} ${error.message}`));
  let hold = null;
  let release = () => {};
  let hang = false;
  let answer = null;
  const hung = [];
  readline.createInterface({ input: process.stdin }).on('line', (line) => {
    if (line === 'hold' || line === 'hold reply') hold = line;
    if (line === 'release') release();
    if (line === 'hang') hang = true;
    if (line === 'trickle') hang = 'trickle';
    if (line.startsWith('answer ')) {
      const [, status, ...text] = line.split(' ');
      answer = { status: Number(status), text: text.join(' ') };
    }
    if (line === 'recover') {
      hang = false;
      answer = null;
      hung.splice(0).forEach((destroy) => destroy());
    }
    if (line !== 'release') console.log(`told ${line}`);
  });
  const held = async () => {
    console.log('held');
    await new Promise((resolve) => { release = resolve; });
  };
  server.prependListener('request', (request, response) => {
    if (!hang) return;
    hung.push(() => request.socket.destroy());
    if (hang !== 'trickle') return;
    response.writeHead(200, { 'content-type': 'application/json' });
    const drip = setInterval(() => response.write(' '), 250);
    request.socket.on('close', () => clearInterval(drip));
  });
  provider.use(async (ctx, next) => {
    if (hang) {
      await new Promise(() => {});
    }
    if (ctx.path === '/token/revocation') console.log('revocation');
    if (answer && ctx.path === '/token') {
      ctx.status = answer.status;
      try {
        ctx.body = JSON.parse(answer.text);
      } catch {
        ctx.type = 'html';
        ctx.body = answer.text;
      }
      console.log(`answered ${answer.status}`);
      return;
    }
    const holding = ctx.path === '/token' ? hold : null;
    if (holding) hold = null;
    if (holding === 'hold') await held();
    await next();
    if (holding === 'hold reply') await held();
  });
  if (!settings.identityTokenOnRefresh) {
    provider.use(async (ctx, next) => {
      await next();
      if (ctx.oidc?.params?.grant_type === 'refresh_token' && ctx.body?.id_token) delete ctx.body.id_token;
    });
  }
  server.on('request', provider.callback());
  console.log(`ready ${port}`);
});
// Ends with whoever started it.
process.stdin.on('end', () => process.exit(0));
